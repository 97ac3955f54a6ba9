#pragma once
// A layout document as the document JSON describes it (lengths in points, y down).
#include <array>
#include <cmath>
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
// Columns of one text frame at most.
inline constexpr int kMostColumns = 100;
// How far from the origin a coordinate may lie, in points (about 3.5 km): within it every width,
// height, centre and place on the pasteboard that the host derives from bounds stays finite.
inline constexpr double kFarthestCoordinate = 1e7;

// Bounds a document may hold: every coordinate within kFarthestCoordinate of the origin (so none
// is infinite or not a number), neither left beyond right nor top below bottom.
inline bool AreSoundBounds(const Bounds& bounds) {
    for (double coordinate : bounds) {
        if (!(std::abs(coordinate) <= kFarthestCoordinate)) return false;
    }
    return bounds[0] <= bounds[2] && bounds[1] <= bounds[3];
}

// An inset a frame of sound bounds may have: no side below 0, and the sides together no wider and
// no taller than the frame.
inline bool InsetFits(const Bounds& inset, const Bounds& frame) {
    for (double side : inset) {
        if (!(side >= 0 && side <= kFarthestCoordinate * 2)) return false;
    }
    return inset[0] + inset[2] <= frame[2] - frame[0] && inset[1] + inset[3] <= frame[3] - frame[1];
}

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
