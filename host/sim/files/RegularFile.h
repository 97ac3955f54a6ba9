#pragma once
// Reading a file the user named: only a regular file, and only up to a stated size, so that a
// FIFO, a device or a folder gets an answer instead of a hang or an endless read.
#include <cstddef>
#include <string>

namespace sim {

struct RegularFileRead {
    enum class Outcome { kRead, kMissing, kRefused };
    Outcome outcome = Outcome::kMissing;
    std::string bytes;   // the whole file, when read
    std::string reason;  // why it was refused: "it is a pipe, not a regular file", strerror
};

// The file's whole content when it is a regular file of at most limit bytes; kMissing when
// nothing is at the path.
RegularFileRead ReadRegularFile(const std::string& path, std::size_t limit);

// "64 MiB", for messages about a limit.
std::string DescribeSize(std::size_t bytes);

}  // namespace sim
