#pragma once
// Files a fuzz target needs on disk, in one folder of its own under the temporary directory that
// lives as long as the process and is removed when it ends.
#include <string>
#include <string_view>

namespace fuzzing {

// The process's folder, made on first use.
const std::string& FuzzFolder();

// Writes the bytes to the named file in the folder and gives its path.
std::string WriteFuzzFile(const std::string& name, std::string_view bytes);

}  // namespace fuzzing
