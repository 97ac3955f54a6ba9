/*
 * Makes a uniquely named empty PDF file in an absolute folder, and removes it when the object
 * goes.
 */
#include "preview/TemporaryPDFFile.h"

#include <stdlib.h>
#include <unistd.h>

namespace {
constexpr const char* kUniqueEnding = "-XXXXXX.pdf";
constexpr int kSuffixLength = 4;  // ".pdf"
}  // namespace

TemporaryPDFFile::TemporaryPDFFile(const std::string& folder, const std::string& stem) {
    // A relative or empty folder leaves the path empty, so nothing is made or removed.
    if (folder.empty() || folder[0] != '/') return;
    std::string pattern = folder + "/" + stem + kUniqueEnding;
    // Created exclusively: a name another export holds is never taken.
    const int descriptor = mkstemps(pattern.data(), kSuffixLength);
    if (descriptor < 0) return;
    // Only the name is kept; the file is reached later through Path().
    close(descriptor);
    path_ = pattern;
}

TemporaryPDFFile::~TemporaryPDFFile() {
    if (!path_.empty()) unlink(path_.c_str());
}
