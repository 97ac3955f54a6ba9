/*
 * Reads a file by offset for the nesting check: the constructor opens it and takes its size from
 * fstat, Read returns bytes clamped to that size, and Measure feeds a range to a PacketNesting in
 * 64 KiB pieces. A seek or read error sets a lasting failure flag that Measure reports.
 */
#include "xmpnesting/FileReader.h"

#include <algorithm>
#include <vector>

#include <sys/stat.h>

FileReader::FileReader(const char* path) : file_(std::fopen(path, "rb")) {
    struct stat status;
    if (!file_ || fstat(fileno(file_.get()), &status) != 0) {
        file_.reset();
        return;
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

std::string FileReader::Read(std::uint64_t offset, std::size_t count) {
    if (!file_ || offset >= size_) return std::string();
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset)),
                      '\0');
    if (fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
        failed_ = true;
        return std::string();
    }
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file_.get()));
    if (std::ferror(file_.get())) failed_ = true;
    return bytes;
}

bool FileReader::Measure(std::uint64_t offset, std::uint64_t length, PacketNesting& nesting) {
    constexpr std::size_t kPiece = 64 * 1024;
    // Clamps the range to the file: offset 10 with length 100 in a 50-byte file ends at 50, and an
    // offset past the end gives an empty range.
    const std::uint64_t end = offset + std::min(length, size_ > offset ? size_ - offset : 0);
    for (std::uint64_t at = offset; at < end;) {
        const std::string piece =
            Read(at, static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, end - at)));
        // An empty piece means the file ended early, which stops the loop instead of spinning.
        if (piece.empty() || !nesting.Take(piece)) return false;
        at += piece.size();
    }
    return !failed_;
}

std::uint64_t BigEndian(const std::string& text, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count && i < text.size(); ++i)
        value = (value << 8) | static_cast<unsigned char>(text[i]);
    return value;
}
