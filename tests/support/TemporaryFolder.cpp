/*
 * Makes a uniquely named folder under the system temporary directory with mkdtemp and removes it
 * with all its contents when the object is destroyed, ignoring errors.
 */
#include "TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace testing_support {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "preview-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why the writable buffer of pattern
    // is passed; null means no folder was made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload keeps the destructor from throwing, even when the folder is already
    // gone.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
