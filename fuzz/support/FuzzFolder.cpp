/*
 * Gives each process one private folder under the temporary directory, made on the first
 * FuzzFolder call through a function-local static and removed with its contents when statics are
 * destroyed at exit, with errors ignored. WriteFuzzFile truncates and rewrites the named file
 * there on each call.
 */
#include "FuzzFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzzing {
namespace {

class OwnedFolder {
public:
    OwnedFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "preview-fuzz-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so the pattern string itself becomes the folder's
        // path.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~OwnedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    OwnedFolder(const OwnedFolder&) = delete;
    OwnedFolder& operator=(const OwnedFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& FuzzFolder() {
    static const OwnedFolder folder;
    return folder.Path();
}

std::string WriteFuzzFile(const std::string& name, std::string_view bytes) {
    const std::string path = FuzzFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace fuzzing
