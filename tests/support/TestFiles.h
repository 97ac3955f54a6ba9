#pragma once
// A test's files read and written whole, as bytes.
#include <string>

namespace testing_support {

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace testing_support
