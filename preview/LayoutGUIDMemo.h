#pragma once
// The layout GUID lines of one build: while a memo lives, each linked file is read once, and
// images that link to the same file share its line. Without one, every image reads its file.
#include <string>

#include "preview/PageItemCollector.h"

class LayoutGUIDMemo {
public:
    // The first memo made is the one in use until it goes; a memo made inside it does nothing.
    LayoutGUIDMemo();
    ~LayoutGUIDMemo();
    LayoutGUIDMemo(const LayoutGUIDMemo&) = delete;
    LayoutGUIDMemo& operator=(const LayoutGUIDMemo&) = delete;

private:
    bool inUse_;
};

// Appends the image's layout GUID line as UTF-8, exactly as WriteImageGUIDElement gives it.
void AppendLayoutGUIDLine(const CollectedImage& image, std::string& text);
