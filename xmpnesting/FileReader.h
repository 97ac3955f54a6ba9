#pragma once
// A file whose container structure is walked to find the XMP a format handler will parse.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "xmpnesting/XMPNesting.h"

class FileReader {
public:
    explicit FileReader(const char* path);

    bool IsOpen() const { return file_ != nullptr; }
    // Whether a read failed for another reason than the file's end: what was walked is incomplete.
    bool Failed() const { return failed_; }
    std::uint64_t Size() const { return size_; }

    // At most count bytes from offset; fewer where the file ends.
    std::string Read(std::uint64_t offset, std::size_t count);
    // Hands the bytes from offset, at most length of them, to the nesting; false once they nest
    // deeper than the limit or cannot be read.
    bool Measure(std::uint64_t offset, std::uint64_t length, PacketNesting& nesting);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
    bool failed_ = false;
};

// The big-endian number in the first count bytes of text (at most 8).
std::uint64_t BigEndian(const std::string& text, std::size_t count);
