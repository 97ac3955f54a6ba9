#pragma once
// How anchored text frames nest stories in one another. A text frame on a spread or a master
// spread lies at level 0; one anchored in a story (directly or inside an anchored group) lies one
// level deeper than that story's deepest frame. No story may lie inside its own anchored items,
// directly or through other stories, and no frame deeper than kMostNestedAnchors levels.
#include <cstddef>
#include <vector>

namespace sim {

inline constexpr int kMostNestedAnchors = 100;

// A text frame anchored in a story, by the indexes of the story it is anchored in and the story
// it shows.
struct AnchoredFrame {
    size_t holder = 0;
    size_t shown = 0;
};

struct AnchorNestingFault {
    enum class Kind { kNone, kCycle, kTooDeep };
    Kind kind = Kind::kNone;
    size_t frame = 0;  // the index of the frame that closes a cycle or lies too deep
};

// The first fault of stories 0 to stories - 1 with the anchored frames, taken in their order, or
// none. Time in step with the stories and frames; the stack does not grow with the nesting.
AnchorNestingFault FindAnchorNestingFault(size_t stories, const std::vector<AnchoredFrame>& frames);

}  // namespace sim
