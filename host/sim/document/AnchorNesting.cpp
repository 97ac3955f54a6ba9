#include "document/AnchorNesting.h"

#include <algorithm>

namespace sim {

AnchorNestingFault FindAnchorNestingFault(size_t stories,
                                          const std::vector<AnchoredFrame>& frames) {
    // The frames each story holds, in their order: those of story s from first[s] to first[s+1].
    std::vector<size_t> first(stories + 1, 0);
    for (const AnchoredFrame& frame : frames) ++first[frame.holder + 1];
    for (size_t s = 0; s < stories; ++s) first[s + 1] += first[s];
    std::vector<size_t> held(frames.size());
    std::vector<size_t> filled(first.begin(), first.end() - 1);
    for (size_t f = 0; f < frames.size(); ++f) held[filled[frames[f].holder]++] = f;

    // Depth first from each story in turn; a frame showing a story still being walked closes a
    // cycle. Stories leave the walk after every story they hold.
    enum class Mark { kNew, kWalking, kDone };
    std::vector<Mark> marks(stories, Mark::kNew);
    std::vector<size_t> finished;
    struct Walking {
        size_t story;
        size_t next;  // into held
    };
    std::vector<Walking> walk;
    for (size_t start = 0; start < stories; ++start) {
        if (marks[start] != Mark::kNew) continue;
        marks[start] = Mark::kWalking;
        walk.push_back({start, first[start]});
        while (!walk.empty()) {
            Walking& top = walk.back();
            if (top.next == first[top.story + 1]) {
                marks[top.story] = Mark::kDone;
                finished.push_back(top.story);
                walk.pop_back();
                continue;
            }
            const size_t frame = held[top.next++];
            const size_t shown = frames[frame].shown;
            if (marks[shown] == Mark::kWalking) return {AnchorNestingFault::Kind::kCycle, frame};
            if (marks[shown] == Mark::kNew) {
                marks[shown] = Mark::kWalking;
                walk.push_back({shown, first[shown]});
            }
        }
    }

    // Holders before the stories they hold: each story's level is final when its frames are
    // taken.
    std::vector<int> levels(stories, 0);
    for (auto story = finished.rbegin(); story != finished.rend(); ++story) {
        for (size_t h = first[*story]; h < first[*story + 1]; ++h) {
            const size_t frame = held[h];
            const int level = levels[*story] + 1;
            if (level > kMostNestedAnchors) return {AnchorNestingFault::Kind::kTooDeep, frame};
            levels[frames[frame].shown] = std::max(levels[frames[frame].shown], level);
        }
    }
    return {};
}

}  // namespace sim
