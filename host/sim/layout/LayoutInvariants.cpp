/*
 * Checks a LayoutModel against the rules it must keep and returns one message per broken rule.
 * CheckInvariants runs that check after a change only when a handler is installed, and passes the
 * handler the change's name and the messages. Checker::Run works in an order that the later checks
 * depend on. Walking spreads, then master spreads, then each story's anchors fills reached_,
 * contents_, shownBy_ and anchoredFrames_. Only afterwards are unreached nodes, vanished stories,
 * frame lists, anchor nesting and reachability judged from those records. A Checker serves once,
 * because Run moves broken_ out.
 */
#include "layout/LayoutInvariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "document/AnchorNesting.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

// A function-local static, so one handler is shared by every caller; it starts empty, which leaves
// the checks off.
InvariantViolation& Handler() {
    static InvariantViolation handler;
    return handler;
}

Bounds ToBounds(const PMRect& r) { return Bounds{r.Left(), r.Top(), r.Right(), r.Bottom()}; }

bool IsFinite(const PMRect& r) {
    return std::isfinite(r.Left()) && std::isfinite(r.Top()) && std::isfinite(r.Right()) &&
           std::isfinite(r.Bottom());
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

class Checker {
public:
    explicit Checker(const LayoutModel& model) : model_(model) {}

    std::vector<std::string> Run() {
        for (const LayoutNode* spread : model_.Spreads()) Walk(*spread, nullptr);
        for (const LayoutNode* master : model_.MasterSpreads()) Walk(*master, nullptr);
        for (const StoryModel* story : model_.Stories()) {
            live_.insert(story);
            for (const LayoutNode* anchor : story->anchored) CheckAnchor(*anchor, *story);
        }
        model_.ForEachNode([&](const LayoutNode& node) {
            if (!reached_.contains(&node)) Broken(Name(node) + " is in no spread and no story");
        });
        // A multi-column item met in the walks whose story is not in the model's list is reported
        // against its parent frame.
        for (const LayoutNode* content : contents_) {
            if (!live_.contains(content->story)) {
                Broken(Name(*content->parent) + " shows a story that is gone");
            }
        }
        for (const StoryModel* story : model_.Stories()) CheckStory(*story);
        CheckAnchorNesting();
        for (const StoryModel* story : model_.Stories()) CheckReachesASpread(*story);
        return std::move(broken_);
    }

private:
    void Broken(std::string what) { broken_.push_back(std::move(what)); }

    static std::string Name(const LayoutNode& node) {
        char uid[16];
        std::snprintf(uid, sizeof uid, "0x%x", node.Uid());
        std::string name = "object " + std::string(uid);
        return node.id.empty() ? name : name + " (\"" + node.id + "\")";
    }
    static std::string Name(const StoryModel& story) {
        char uid[16];
        std::snprintf(uid, sizeof uid, "0x%x", story.Uid());
        return "story " + std::string(uid);
    }

    // Every node in the hierarchy below this one, and what each must be.
    void Walk(const LayoutNode& node, const LayoutNode* parent) {
        // A node met a second time is reported once and not descended into again, which also keeps
        // a cycle among children from looping forever.
        if (!reached_.insert(&node).second) {
            Broken(Name(node) + " is reached twice");
            return;
        }
        if (node.removed) Broken(Name(node) + " was removed but is still in the layout");
        if (node.parent != parent) Broken(Name(node) + " does not name its parent");
        if (model_.Node(node.Uid()) != &node) Broken(Name(node) + " is not found by its UID");
        // Root nodes, whose parent is null, skip this test. A child's pasteboard matrix must
        // exactly equal what After gives for its parent's pasteboard matrix and its own
        // inner-to-parent matrix.
        if (parent &&
            !(node.innerToPasteboard == parent->innerToPasteboard.After(node.innerToParent))) {
            Broken(Name(node) + " is not placed where its parent puts it");
        }
        CheckBounds(node);
        // Only text page items reached by a walk are checked as text frames.
        if (node.kind == ItemData::Kind::kText && IsPageItem(node)) CheckTextFrame(node);
        for (const LayoutNode* child : node.children) Walk(*child, &node);
    }

    void CheckBounds(const LayoutNode& node) {
        const PMRect& inner = node.inner;
        // A page or a spread itself counts as spread level. Pages take the range test above, so a
        // spread that is not a page item skips both bounds tests, though the pasteboard test below
        // still applies to it.
        const bool spreadLevel = node.classID == kPageBoss || node.spread == &node;
        if (IsPageItem(node) || node.classID == kPageBoss) {
            if (!AreSoundBounds(ToBounds(inner))) Broken(Name(node) + " has bounds out of range");
        } else if (!spreadLevel && (!IsFinite(inner) || inner.Left() > inner.Right() ||
                                    inner.Top() > inner.Bottom())) {
            Broken(Name(node) + " has bounds that are not finite or inverted");
        }
        if (!IsFinite(node.innerToPasteboard.TransformBounds(inner))) {
            Broken(Name(node) + " lies nowhere finite on the pasteboard");
        }
    }

    void CheckTextFrame(const LayoutNode& frame) {
        if (!InsetFits(ToBounds(frame.inset), ToBounds(frame.inner))) {
            Broken(Name(frame) + " has an inset that does not fit it");
        }
        const LayoutNode* content = TextContentOf(frame);
        // A frame with no content, or with any extra child, is reported, and its columns are not
        // examined, so it adds nothing to contents_ or shownBy_.
        if (!content || frame.children.size() != 1) {
            Broken(Name(frame) + " does not hold exactly one multi-column item");
            return;
        }
        const size_t columns = content->children.size();
        if (columns < 1 || columns > static_cast<size_t>(kMostColumns)) {
            Broken(Name(frame) + " has " + std::to_string(columns) + " columns");
        }
        for (const LayoutNode* column : content->children) {
            if (column->classID != kFrameItemBoss || column->story != content->story) {
                Broken(Name(frame) + " has a column that is no frame item of its story");
            }
        }
        // contents_ lets Run find shown stories that are gone, and shownBy_ lets CheckStory
        // compare each story's frame list. holder_ is set only while an anchor is walked, so only
        // frames inside anchors give a holder-shown pair.
        contents_.push_back(content);
        shownBy_[content->story].push_back(content);
        if (holder_) anchoredFrames_.emplace_back(holder_, content->story);
    }

    void CheckAnchor(const LayoutNode& anchor, const StoryModel& story) {
        if (anchor.classID != kInlineBoss || anchor.story != &story) {
            Broken(Name(story) + " holds an anchor that does not name it");
        }
        if (anchor.children.size() != 1 || !IsPageItem(*anchor.children.front())) {
            Broken(Name(anchor) + " anchors no single page item");
        }
        // A story with no frames expects its anchors to have no spread and a pasteboard matrix
        // equal to a default PMMatrix.
        const LayoutNode* spread = story.frames.empty() ? nullptr : story.frames.front()->spread;
        const PMMatrix placed = spread ? spread->innerToPasteboard : PMMatrix();
        if (anchor.spread != spread || !(anchor.innerToPasteboard == placed)) {
            Broken(Name(anchor) + " does not lie in the spread of its story's first frame");
        }
        holder_ = &story;
        // The anchor is walked as a root, so it must have no parent, and holder_ marks every text
        // frame inside it as anchored in this story. holder_ is reset afterwards so that later
        // walks are not marked.
        Walk(anchor, nullptr);
        holder_ = nullptr;
    }

    // Anchored frames nest as a document may hold them.
    void CheckAnchorNesting() {
        const LayoutModel::StoryIndexes indexes = model_.IndexStories();
        std::vector<AnchoredFrame> frames;
        std::vector<std::pair<const StoryModel*, const StoryModel*>> stories;
        for (const auto& [holder, shown] : anchoredFrames_) {
            // A story that is gone is named above.
            if (!indexes.contains(shown)) continue;
            // frames and stories are filled in step, so the frame index in the result below picks
            // the matching story pair. The holder always comes from the model's story list, so
            // at(holder) finds it.
            frames.push_back({indexes.at(holder), indexes.at(shown)});
            stories.emplace_back(holder, shown);
        }
        // A single result comes back, so at most one nesting message is added per run.
        const AnchorNestingFault fault = FindAnchorNestingFault(indexes.size(), frames);
        if (fault.kind == AnchorNestingFault::Kind::kNone) return;
        const auto [holder, shown] = stories[fault.frame];
        Broken(Name(*holder) + " anchors a frame of " + Name(*shown) +
               (fault.kind == AnchorNestingFault::Kind::kCycle
                    ? ", which anchors it in turn: anchored frames form a cycle"
                    : " that lies deeper than " + std::to_string(kMostNestedAnchors) + " levels"));
    }

    // The story's first frame lies on a spread or a master spread, or in an anchor of a story
    // whose first frame does, in the end.
    void CheckReachesASpread(const StoryModel& story) {
        std::set<const StoryModel*> passed;
        const StoryModel* at = &story;
        bool reaches = false;
        while (true) {
            // Results are memoised in reaches_, so a chain that has already been settled ends the
            // walk at once.
            if (auto known = reaches_.find(at); known != reaches_.end()) {
                reaches = known->second;
                break;
            }
            // A story that is gone, has no frames, or is met twice in the chain, as in a cycle,
            // ends the walk with reaches false.
            if (!live_.contains(at) || at->frames.empty() || !passed.insert(at).second) break;
            const LayoutNode* top = at->frames.front();
            while (top->parent) top = top->parent;
            // An anchor at the top sends the walk on to the anchor's story; anything else reaches
            // only if it is its own spread. Example: story A's first frame sits in an anchor of
            // story B, and B's first frame lies on spread S. A leads to B, B's top is S, and both
            // are recorded as reaching.
            if (top->classID != kInlineBoss) {
                reaches = top->spread == top;
                break;
            }
            at = top->story;
        }
        // Every story passed on the way gets the same answer, so a later query for any of them is
        // settled by the lookup.
        for (const StoryModel* passing : passed) reaches_[passing] = reaches;
        if (!reaches) {
            Broken(Name(story) +
                   " reaches no spread through the first frames of the stories it is "
                   "anchored in");
        }
    }

    void CheckStory(const StoryModel& story) {
        const std::string name = Name(story);
        if (story.removed) Broken(name + " was removed but is still listed");
        // The last unit must be u'\r'; an empty story fails this test too.
        if (story.units.empty() || story.units.back() != u'\r') {
            Broken(name + " does not end with its final character");
        }
        if (story.frames.empty()) Broken(name + " is shown by no frame");
        // Compared as sorted lists, so order does not matter here but duplicates do.
        std::vector<const LayoutNode*> listed(story.frames.begin(), story.frames.end());
        std::vector<const LayoutNode*> shown = shownBy_[&story];
        std::sort(listed.begin(), listed.end());
        std::sort(shown.begin(), shown.end());
        if (listed != shown) {
            Broken(name + "'s frame list is not the multi-column items of the frames showing it");
        }
        std::vector<const LayoutNode*> columns;
        for (const LayoutNode* frame : story.frames) {
            columns.insert(columns.end(), frame->children.begin(), frame->children.end());
        }
        // Here order matters: the columns of the frames, taken frame by frame in story.frames
        // order, must equal frameItems element for element.
        if (!std::equal(columns.begin(), columns.end(), story.frameItems.begin(),
                        story.frameItems.end())) {
            Broken(name + "'s frame items are not the columns of its frames in thread order");
        }
        CheckSpans(story);
    }

    // The frames and their columns show the story from its start to its end, one after the
    // other, and none starts inside a surrogate pair.
    void CheckSpans(const StoryModel& story) {
        const std::string name = Name(story);
        const auto length = static_cast<int32>(story.units.size());
        int32 next = 0;
        for (const LayoutNode* frame : story.frames) {
            // Spans chain end to start. For a 10-unit story shown by frames covering [0,6) and
            // [6,10), next runs 0, 6, 10 and matches the length; a gap, an overlap or a negative
            // span breaks the chain. story.frames holds multi-column items, so the messages name
            // their parent frame.
            if (frame->textStart != next || frame->textSpan < 0) {
                Broken(name + ": " + Name(*frame->parent) +
                       " does not start where the one before " + "it ends");
            }
            int32 columnNext = frame->textStart;
            for (const LayoutNode* column : frame->children) {
                if (column->textStart != columnNext || column->textSpan < 0) {
                    Broken(name + ": a column of " + Name(*frame->parent) +
                           " does not start where the one before it ends");
                }
                CheckBoundary(story, column->textStart, *frame->parent);
                columnNext = column->textStart + column->textSpan;
            }
            if (columnNext != frame->textStart + frame->textSpan) {
                Broken(name + ": the columns of " + Name(*frame->parent) +
                       " do not show what the frame shows");
            }
            next = frame->textStart + frame->textSpan;
        }
        // A story with no frames is already reported by CheckStory, so the length test is skipped
        // for it.
        if (!story.frames.empty() && next != length) {
            Broken(name + ": its frames show " + std::to_string(next) + " of its " +
                   std::to_string(length) + " characters");
        }
    }

    void CheckBoundary(const StoryModel& story, int32 index, const LayoutNode& frame) {
        const auto at = static_cast<size_t>(index);
        // Index 0 and the story's end cannot split a pair. A start is reported only when the unit
        // before it is a high surrogate and its own unit is a low one.
        if (index > 0 && at < story.units.size() && IsHighSurrogate(story.units[at - 1]) &&
            IsLowSurrogate(story.units[at])) {
            Broken(Name(story) + ": a column of " + Name(frame) +
                   " starts inside a surrogate pair");
        }
    }

    const LayoutModel& model_;
    std::vector<std::string> broken_;
    // Every node the walks have reached; used to find duplicates and nodes outside any spread or
    // story.
    std::set<const LayoutNode*> reached_;
    std::set<const StoryModel*> live_;
    std::vector<const LayoutNode*> contents_;
    // The multi-column items found by the walks, grouped by the story they show.
    std::map<const StoryModel*, std::vector<const LayoutNode*>> shownBy_;
    const StoryModel* holder_ = nullptr;  // whose anchor is being walked
    std::vector<std::pair<const StoryModel*, const StoryModel*>> anchoredFrames_;  // holder, shown
    // Memo for CheckReachesASpread, filled for every story passed on a chain.
    std::map<const StoryModel*, bool> reaches_;
};

}  // namespace

// Runs every check whether or not a handler is set.
std::vector<std::string> BrokenInvariants(const LayoutModel& model) { return Checker(model).Run(); }

void SetInvariantViolationHandler(InvariantViolation handler) { Handler() = std::move(handler); }

bool InvariantChecksOn() { return static_cast<bool>(Handler()); }

// Returns before checking when no handler is set. The handler is called only when at least one
// rule is broken.
void CheckInvariants(const LayoutModel& model, const char* change) {
    if (!Handler()) return;
    const std::vector<std::string> broken = BrokenInvariants(model);
    if (!broken.empty()) Handler()(change, broken);
}

}  // namespace sim
