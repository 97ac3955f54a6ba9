#include "preview/LayoutGUIDMemo.h"

#include <map>
#include <memory>

#include "preview/LayoutGUID.h"
#include "preview/TextConversion.h"

namespace {
// The lines read in the build at work, by the UTF-8 path the reader opens; null between builds.
std::unique_ptr<std::map<std::string, std::string>> LayoutGUIDLines;

std::string ReadLine(const CollectedImage& image) {
    std::string line;
    ConvertPMStringToUTF8(WriteImageGUIDElement(image), line);
    return line;
}
}  // namespace

LayoutGUIDMemo::LayoutGUIDMemo() : inUse_(!LayoutGUIDLines) {
    if (inUse_) LayoutGUIDLines = std::make_unique<std::map<std::string, std::string>>();
}

LayoutGUIDMemo::~LayoutGUIDMemo() {
    if (inUse_) LayoutGUIDLines.reset();
}

void AppendLayoutGUIDLine(const CollectedImage& image, std::string& text) {
    if (!LayoutGUIDLines) {
        text += ReadLine(image);
        return;
    }
    std::string path;
    ConvertPMStringToUTF8(image.linkPath, path);
    auto held = LayoutGUIDLines->find(path);
    if (held == LayoutGUIDLines->end())
        held = LayoutGUIDLines->emplace(path, ReadLine(image)).first;
    text += held->second;
}
