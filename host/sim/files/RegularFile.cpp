/*
 * Reads a user-named file only when stat, and then fstat on the opened descriptor, both show a
 * regular file within the limit. Any other case gives a Refused result carrying a readable reason,
 * or the default kMissing result when nothing exists at the path. KindOf and TooLarge build those
 * reasons, and TooLarge names the limit through DescribeSize.
 */
#include "files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/FileDescriptor.h"

namespace sim {
namespace {

RegularFileRead Refused(std::string reason) {
    return {RegularFileRead::Outcome::kRefused, {}, std::move(reason)};
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

std::string TooLarge(std::size_t limit) { return "it is larger than " + DescribeSize(limit); }

}  // namespace

std::string DescribeSize(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    // Whole mebibytes are given in MiB and anything else in bytes: 67108864 gives "64 MiB", and
    // 1000 gives "1000 bytes".
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

RegularFileRead ReadRegularFile(const std::string& path, std::size_t limit) {
    // Looked at before opening, so that opening never waits on a FIFO or wakes a device.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A missing path returns the default-constructed result, whose outcome is kMissing.
        if (errno == ENOENT) return {};
        return Refused(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) return Refused(KindOf(status.st_mode));
    if (static_cast<unsigned long long>(status.st_size) > limit) return Refused(TooLarge(limit));

    // O_NONBLOCK keeps open from blocking if a FIFO was put in place after stat; the fstat below
    // then refuses it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) return {};
        return Refused(std::strerror(errno));
    }
    // What was opened may not be what was looked at.
    if (::fstat(file.Get(), &status) != 0) return Refused(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return Refused(KindOf(status.st_mode));

    RegularFileRead read;
    read.outcome = RegularFileRead::Outcome::kRead;
    // The buffer starts at the size fstat reports, which may already exceed limit if the file grew
    // after stat; the loop then refuses it once that much has been read.
    read.bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        // One byte beyond the limit tells a file that grew while it was read.
        if (filled == read.bytes.size()) {
            if (filled > limit) return Refused(TooLarge(limit));
            // With limit 1000 and a 100-byte file, after 100 bytes the buffer grows to min(1001,
            // 65636) = 1001, the next read returns 0, and the result is trimmed to 100. Had 1001
            // bytes arrived, the check above would refuse the file.
            read.bytes.resize(std::min(limit + 1, filled + 65536));
        }
        const ssize_t got =
            ::read(file.Get(), read.bytes.data() + filled, read.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Refused(std::strerror(errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    read.bytes.resize(filled);
    return read;
}

}  // namespace sim
