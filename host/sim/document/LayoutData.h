#pragma once
// A layout document as the document JSON describes it (lengths in points, y down).
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace sim {

using Bounds = std::array<double, 4>;  // left, top, right, bottom

struct LinkData {
    std::string path;  // resolved: a relative path is taken against the JSON file's folder
    std::string name;
};

// The text-wrap modes the host knows: 0 to 6.
inline constexpr int kHighestWrapMode = 6;

struct ItemData {
    enum class Kind { kImage, kText, kRectangle, kGroup };
    Kind kind = Kind::kRectangle;
    std::string id;               // empty for none; unique in the document
    Bounds bounds{};              // spread coordinates (story's first frame's spread if anchored)
    std::vector<LinkData> links;  // image
    int story = -1;               // text
    int columns = 1;              // text
    int span = -1;                // text: UTF-16 units shown; -1 shows the rest of the story
    Bounds inset{};               // text: between the frame's edges and its text
    int wrap = 0;                 // how text wraps around the frame
    std::vector<ItemData> items;  // group
};

struct PageData {
    double width = 0;
    double height = 0;
    Bounds inner{};  // in the page's own coordinates; default 0, 0, width, height
};

struct SpreadData {
    std::vector<PageData> pages;  // side by side, left to right, from the spread's origin
    std::vector<ItemData> items;
};

struct StoryData {
    std::u16string text;  // without the story's final character
    std::vector<ItemData> anchored;
    std::vector<std::string> thread;  // its frames' ids in thread order; empty: document order
    bool locked = false;              // the story refuses linking
};

struct MetadataPropertyData {
    std::string ns;
    std::string path;
    std::string type = "simple";  // simple, lang-alt, seq, bag
    std::vector<std::string> values;
};

struct MetadataData {
    std::string packetPath;  // resolved; empty for none
    std::vector<MetadataPropertyData> properties;
};

struct LayoutData {
    std::string name;
    std::string path;    // the JSON file; empty for a document never saved
    std::string folder;  // the JSON file's folder
    MetadataData metadata;
    std::vector<SpreadData> spreads;
    std::vector<SpreadData> masters;
    std::vector<StoryData> stories;
};

}  // namespace sim
