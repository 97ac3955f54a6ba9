#pragma once
// Copies of placed files, one per image of a document, in a temporary folder removed with the
// owner: documents whose every image links a file of its own, so a build reads as many GUIDs as
// there are images. Each copy of a file that carries a layout GUID carries a GUID of its own, of
// the same length, so the file's XMP packet stays as it was.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestFiles.h"

namespace bench_support {

struct PlacedFile {
    std::string path;
    std::string guid;  // empty for a file without one
};

class LinkedFileCopies {
public:
    // Copies of each file for the given number of pages.
    LinkedFileCopies(const std::vector<PlacedFile>& files, int64_t pages) : files_(files) {
        for (int64_t page = 0; page < pages; ++page) {
            for (size_t image = 0; image < files_.size(); ++image) {
                std::string bytes = testing_support::ReadWholeFile(files_[image].path);
                if (bytes.empty()) throw std::runtime_error("cannot read " + files_[image].path);
                const std::string& guid = files_[image].guid;
                if (!guid.empty()) {
                    const std::string::size_type at = bytes.find(guid);
                    if (at == std::string::npos)
                        throw std::runtime_error(files_[image].path + " lacks " + guid);
                    bytes.replace(at, guid.size(), GUID(page, image));
                }
                testing_support::WriteWholeFile(Path(page, image), bytes);
                if (testing_support::ReadWholeFile(Path(page, image)) != bytes)
                    throw std::runtime_error("cannot write " + Path(page, image));
            }
        }
    }

    // The copy an image of the page links, numbered as the files were given.
    std::string Path(int64_t page, size_t image) const {
        const std::string& original = files_[image].path;
        return folder_.Path() + "/" + std::to_string(page) + "-" +
               original.substr(original.find_last_of('/') + 1);
    }

    // The GUID the copy carries: the original's, ending in the copy's number.
    std::string GUID(int64_t page, size_t image) const {
        const std::string& original = files_[image].guid;
        if (original.empty()) return original;
        char number[13];
        std::snprintf(number, sizeof number, "%012llx",
                      static_cast<unsigned long long>(page) * files_.size() + image);
        return original.substr(0, original.size() - 12) + number;
    }

private:
    std::vector<PlacedFile> files_;
    testing_support::TemporaryFolder folder_;
};

}  // namespace bench_support
