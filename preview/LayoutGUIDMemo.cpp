/*
 * Caches each image's layout GUID line by its UTF-8 link path while a LayoutGUIDMemo lives, using
 * a file-wide flag and map that the memo in use clears when it goes.
 */
#include "preview/LayoutGUIDMemo.h"

#include "K2Vector.h"
#include "preview/LayoutGUID.h"
#include "preview/TextConversion.h"

namespace {
// The lines read in the build at work, by the UTF-8 path the reader opens; empty between builds.
bool LayoutGUIDsRemembered = false;
K2Map<std::string, std::string> LayoutGUIDLines;

std::string ReadLine(const CollectedImage& image) {
    std::string line;
    ConvertPMStringToUTF8(WriteImageGUIDElement(image), line);
    return line;
}
}  // namespace

// inUse_ is true only for the memo that found none alive; only that memo clears the cache.
LayoutGUIDMemo::LayoutGUIDMemo() : inUse_(!LayoutGUIDsRemembered) { LayoutGUIDsRemembered = true; }

LayoutGUIDMemo::~LayoutGUIDMemo() {
    if (!inUse_) return;
    LayoutGUIDLines.clear();
    LayoutGUIDsRemembered = false;
}

void AppendLayoutGUIDLine(const CollectedImage& image, std::string& text) {
    if (!LayoutGUIDsRemembered) {
        text += ReadLine(image);
        return;
    }
    std::string path;
    ConvertPMStringToUTF8(image.linkPath, path);
    auto held = LayoutGUIDLines.find(path);
    // The first image with a path reads the file; later images with that path reuse its line.
    if (held == LayoutGUIDLines.end()) held = LayoutGUIDLines.emplace(path, ReadLine(image)).first;
    text += held->second;
}
