/*
 * Reads and writes a file whole in binary mode, so no line-ending conversion touches the bytes.
 */
#include "TestFiles.h"

#include <fstream>
#include <iterator>

namespace testing_support {

std::string ReadWholeFile(const std::string& path) {
    // A stream that failed to open yields no characters, giving the empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // The file is created or truncated; the temporary stream flushes and closes at the end of the
    // statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testing_support
