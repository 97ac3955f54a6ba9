/*
 * Builds an editable layout model from a LayoutData and turns it back into one. Every spread,
 * page, item, column, story and link is backed by an object in the DataBase. The constructor
 * creates the stories first, stacks spreads and then master spreads down the pasteboard, builds
 * anchored items, and finally threads and composes each story. Public edits open a ChangeScope, so
 * the invariants are checked once, when the outermost edit ends. Edits create through NewNode and
 * NewStory, remove through Discard, ForgetNode, ForgetStory and Settle, and hand out each story's
 * text again with Compose. Description caches the rebuilt LayoutData in description_.
 */
#include "layout/LayoutModel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "DataBase.h"
#include "UTF8.h"
#include "document/AnchorNesting.h"
#include "document/Document.h"
#include "layout/LayoutInvariants.h"
#include "layout/LayoutParts.h"

namespace sim {
namespace {
// Space left between spreads on the pasteboard.
constexpr double kSpreadGap = 72;
// The story's final character.
constexpr char16_t kFinalCharacter = u'\r';

// Bounds are ordered left, top, right, bottom, the same order ToBounds writes back.
PMRect ToRect(const Bounds& b) { return PMRect(b[0], b[1], b[2], b[3]); }
Bounds ToBounds(const PMRect& r) { return Bounds{r.Left(), r.Top(), r.Right(), r.Bottom()}; }

// Finite and not inverted; a transformation would turn it round or drop a coordinate that is not
// a number.
bool IsFiniteUpright(const PMRect& r) {
    return std::isfinite(r.Left()) && std::isfinite(r.Top()) && std::isfinite(r.Right()) &&
           std::isfinite(r.Bottom()) && r.Left() <= r.Right() && r.Top() <= r.Bottom();
}

// The index, or the one before it when it falls between the two halves of a surrogate pair.
int32 OutsidePair(const std::u16string& units, int32 index) {
    const auto at = static_cast<size_t>(index);
    if (index <= 0 || at >= units.size()) return index;
    const bool high = units[at - 1] >= 0xD800 && units[at - 1] <= 0xDBFF;
    const bool low = units[at] >= 0xDC00 && units[at] <= 0xDFFF;
    return high && low ? index - 1 : index;
}

}  // namespace

// Checks the model when the outermost public change ends: the steps of a change may pass through
// states that do not hold.
struct LayoutModel::ChangeScope {
    // Nested scopes only count depth. A public edit that calls another, or the constructor's many
    // NewNode calls, triggers a single check.
    ChangeScope(LayoutModel& model, const char* change) : model_(model), change_(change) {
        ++model_.changeDepth_;
    }
    // The check runs on every exit, including early kFailure returns, so a rejected edit is
    // checked too.
    ~ChangeScope() {
        if (--model_.changeDepth_ == 0) CheckInvariants(model_, change_);
    }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    LayoutModel& model_;
    const char* change_;
};

// Only spline frames and groups count as page items. Pages, spreads, multi-column items, columns
// and inline holders do not, so Remove, SetWrap and DescribeItems skip them.
bool IsPageItem(const LayoutNode& node) {
    return node.classID == kSplineItemBoss || node.classID == kGroupItemBoss;
}

// Returns the multi-column child that carries a text frame's story and columns. It returns null
// for frames that are not text frames.
LayoutNode* TextContentOf(const LayoutNode& frame) {
    if (frame.kind != ItemData::Kind::kText) return nullptr;
    for (LayoutNode* child : frame.children) {
        if (child->classID == kMultiColumnItemBoss) return child;
    }
    return nullptr;
}

// Stories must exist before any item, because BuildItem looks up stories_ by each text frame's
// story number. Anchored items are built after the spreads and masters and are placed only once
// ThreadStories composes their story.
LayoutModel::LayoutModel(const LayoutData& layout, DataBase& db) : db_(db) {
    const ChangeScope scope(*this, "load");
    header_.name = layout.name;
    header_.path = layout.path;
    header_.folder = layout.folder;
    header_.metadata = layout.metadata;
    documentLayer_ = &db_.NewObject("document layer", kDocumentLayerBoss);
    AddDocumentLayerInterfaces(*documentLayer_);
    for (const StoryData& data : layout.stories) NewStory(data.text, data.locked);
    std::vector<LayoutNode*> textFrames;
    double originY = 0;
    for (const SpreadData& data : layout.spreads) {
        LayoutNode& spread = BuildSpread(data, kSpreadBoss, originY);
        spreads_.push_back(&spread);
        for (const ItemData& item : data.items) BuildItem(item, spread, &spread, textFrames);
        // The next spread starts kSpreadGap below this one's bottom. Example: a spread 792 high at
        // originY 0 ends at 792, so the next one starts at 864. Master spreads continue the same
        // stack after the last spread.
        originY = spread.innerToPasteboard.TransformBounds(spread.inner).Bottom() + kSpreadGap;
    }
    for (const SpreadData& data : layout.masters) {
        LayoutNode& master = BuildSpread(data, kMasterSpreadBoss, originY);
        masters_.push_back(&master);
        for (const ItemData& item : data.items) BuildItem(item, master, &master, textFrames);
        originY = master.innerToPasteboard.TransformBounds(master.inner).Bottom() + kSpreadGap;
    }
    for (size_t s = 0; s < layout.stories.size(); ++s) {
        StoryModel& story = *stories_[s];
        for (const ItemData& item : layout.stories[s].anchored) {
            // On no spread until the stories are threaded: then each is placed in the spread of
            // its story's first frame, once that frame is placed itself.
            LayoutNode& holder = NewNode("inline", kInlineBoss, nullptr, nullptr);
            holder.story = &story;
            AddAnchorInterfaces(holder);
            BuildItem(item, holder, nullptr, textFrames);
            // BuildItem always adds exactly one child to the holder, so front() exists. The holder
            // takes that item's bounds.
            holder.inner = holder.children.front()->inner;
            story.anchored.push_back(&holder);
        }
    }
    ThreadStories(layout, textFrames);
}

// The new node's address is stored in byUID_ and in its parent's children, so nodes_ must keep
// elements in place as it grows. A child inherits its parent's layer. A spread gets its own layer
// later, in BuildSpread.
LayoutNode& LayoutModel::NewNode(const std::string& kind, ClassID classID, LayoutNode* parent,
                                 LayoutNode* spread, ItemData::Kind itemKind) {
    LayoutNode& node = nodes_.emplace_back();
    node.boss = &db_.NewObject(kind, classID);
    node.classID = classID;
    node.uid = node.boss->GetUID();
    node.parent = parent;
    node.spread = spread;
    node.kind = itemKind;
    if (parent) {
        parent->children.push_back(&node);
        node.layer = parent->layer;
    }
    byUID_[node.Uid()] = &node;
    AddNodeInterfaces(*this, node);
    Changed();
    return node;
}

// Every story's units end with kFinalCharacter, so units are never empty. A size of 1 means the
// story has no text, which Thread relies on, and Description strips that last unit again.
StoryModel& LayoutModel::NewStory(std::u16string text, bool locked) {
    StoryModel& story = storage_.emplace_back();
    story.boss = &db_.NewObject("story", kTextStoryBoss);
    story.uid = story.boss->GetUID();
    story.units = std::move(text) + kFinalCharacter;
    story.locked = locked;
    stories_.push_back(&story);
    storyOfUID_[story.Uid()] = &story;
    AddStoryInterfaces(*this, story);
    Changed();
    return story;
}

// Pages sit side by side from x = 0, each page shifted so that its top-left lands at the running
// offset. Example: two 612×792 pages with inner (0,0,612,792) get translations (0,0) and (612,0),
// and the spread's inner becomes (0,0,1224,792).
LayoutNode& LayoutModel::BuildSpread(const SpreadData& data, ClassID classID, double originY) {
    LayoutNode& spread =
        NewNode(classID == kSpreadBoss ? "spread" : "master spread", classID, nullptr, nullptr);
    spread.spread = &spread;
    spread.innerToParent = PMMatrix::Translation(0, originY);
    spread.innerToPasteboard = spread.innerToParent;
    double offset = 0;
    double height = 0;
    for (size_t index = 0; index < data.pages.size(); ++index) {
        const PageData& data_page = data.pages[index];
        LayoutNode& page = NewNode("page", kPageBoss, &spread, &spread);
        page.page = data_page;
        page.inner = ToRect(data_page.inner);
        page.innerToParent = PMMatrix::Translation(offset - page.inner.Left(), -page.inner.Top());
        // The spread's innerToPasteboard was set just above, so the page can be placed from it
        // now.
        PlaceOnPasteboard(page);
        if (classID == kSpreadBoss) {
            pageIndexes_[page.Uid()] = static_cast<int32>(pages_.size());
            // spreads_.size() is this spread's index, because the constructor pushes the spread
            // only after BuildSpread returns. Master pages get no index, so PageIndex returns -1
            // for them.
            pagePlaces_.push_back({spreads_.size(), index, offset});
            pages_.push_back(&page);
        }
        offset += data_page.width;
        height = std::max(height, data_page.height);
    }
    spread.inner = PMRect(0, 0, offset, height);
    // Items sit in the spread's one layer.
    Boss& layer = db_.NewObject("spread layer", kSpreadLayerBoss);
    spread.layer = layer.GetUID();
    spreadOfLayer_[spread.layer] = &spread;
    AddSpreadInterfaces(*this, spread, layer);
    return spread;
}

// Builds an item, its group children recursively, and its links. For text frames it also builds
// the multi-column content and adds it to textFrames in build order.
LayoutNode& LayoutModel::BuildItem(const ItemData& data, LayoutNode& parent, LayoutNode* spread,
                                   std::vector<LayoutNode*>& textFrames) {
    const bool group = data.kind == ItemData::Kind::kGroup;
    LayoutNode& item =
        NewNode(group ? "group" : "graphic frame", group ? kGroupItemBoss : kSplineItemBoss,
                &parent, spread, data.kind);
    item.id = data.id;
    // Ids from the data are reserved so that NewFrameId never hands them out again.
    if (!item.id.empty()) ids_.insert(item.id);
    item.inner = ToRect(data.bounds);
    item.wrap = data.wrap;
    PlaceOnPasteboard(item);
    if (group) {
        for (const ItemData& child : data.items) BuildItem(child, item, spread, textFrames);
    }
    for (const LinkData& link : data.links) {
        Link entry{db_.NewObject("link", kLinkBoss).GetUID(),
                   db_.NewObject("link resource", kLinkResourceBoss).GetUID(),
                   hostsdk::DecodeUTF8Lenient(link.name), hostsdk::DecodeUTF8Lenient(link.path),
                   link};
        // Each link gets two new database objects. resources_ keeps a copy of the entry keyed by
        // its resource UID, and AddLinkInterfaces is given that stored copy.
        links_[item.Uid()].push_back(entry);
        resources_[entry.resource] = entry;
        AddLinkInterfaces(resources_[entry.resource], db_);
    }
    if (data.kind != ItemData::Kind::kText) return item;
    item.inset = ToRect(data.inset);
    // A column count below 1 becomes 1. The data's span becomes the content's capacity in
    // characters.
    textFrames.push_back(&BuildTextContent(item, *stories_[static_cast<size_t>(data.story)],
                                           data.span, std::max(1, data.columns)));
    return item;
}

// The content covers the frame's whole inner box, and LayOutColumns then divides the inset area
// among the columns. A capacity of -1 lets Compose give this frame all the remaining text.
LayoutNode& LayoutModel::BuildTextContent(LayoutNode& frame, StoryModel& story, int32 capacity,
                                          int32 columns) {
    LayoutNode& content = NewNode("multi-column item", kMultiColumnItemBoss, &frame, frame.spread);
    content.inner = frame.inner;
    content.story = &story;
    content.capacity = capacity;
    PlaceOnPasteboard(content);
    for (int32 c = 0; c < columns; ++c) {
        NewNode("frame item", kFrameItemBoss, &content, frame.spread).story = &story;
    }
    LayOutColumns(content);
    return content;
}

void LayoutModel::ThreadStories(const LayoutData& layout,
                                const std::vector<LayoutNode*>& textFrames) {
    // story->frames holds the multi-column items, in build order: spreads, then masters, then
    // anchored items.
    for (LayoutNode* frame : textFrames) frame->story->frames.push_back(frame);
    for (size_t s = 0; s < stories_.size(); ++s) {
        StoryModel& story = *stories_[s];
        const std::vector<std::string>& thread = layout.stories[s].thread;
        if (!thread.empty()) {
            std::unordered_map<std::string, size_t> positions;
            // A repeated id keeps its first position. positions.size() is read before the insert,
            // so the positions stay 0, 1, 2 and so on.
            for (const std::string& id : thread) positions.emplace(id, positions.size());
            // Frames are reordered by their frame's position in the thread. The stable sort keeps
            // frames with equal positions in build order.
            std::stable_sort(story.frames.begin(), story.frames.end(), [&](auto* a, auto* b) {
                return positions.at(a->parent->id) < positions.at(b->parent->id);
            });
        }
        Compose(story);
    }
    // Every text frame has an id, so that threads can name their frames.
    for (LayoutNode* frame : textFrames) {
        // Ids are assigned only after all data ids were reserved by BuildItem, so generated ids
        // never clash with loaded ones.
        if (frame->parent->id.empty()) frame->parent->id = NewFrameId();
    }
}

// The parent's innerToPasteboard must already be current. Callers therefore place parents before
// children.
void LayoutModel::PlaceOnPasteboard(LayoutNode& node) {
    node.innerToPasteboard = node.parent->innerToPasteboard.After(node.innerToParent);
}

// The frame's columns share the room its inset leaves, side by side.
void LayoutModel::LayOutColumns(LayoutNode& multiColumnItem) {
    const LayoutNode& frame = *multiColumnItem.parent;
    // Example: inner (0,0,300,200) with inset 10 on every side gives the area (10,10,290,190). Two
    // columns are then each 140 wide: 10 to 150 and 150 to 290.
    const PMRect area(
        frame.inner.Left() + frame.inset.Left(), frame.inner.Top() + frame.inset.Top(),
        frame.inner.Right() - frame.inset.Right(), frame.inner.Bottom() - frame.inset.Bottom());
    const size_t columns = multiColumnItem.children.size();
    const double width = area.Width() / static_cast<double>(columns);
    for (size_t c = 0; c < columns; ++c) {
        LayoutNode& column = *multiColumnItem.children[c];
        column.inner = PMRect(area.Left() + static_cast<double>(c) * width, area.Top(),
                              area.Left() + static_cast<double>(c + 1) * width, area.Bottom());
        PlaceOnPasteboard(column);
    }
}

void LayoutModel::DamageFrames(StoryModel& story, int32 index) {
    const ChangeScope scope(*this, "DamageFrames");
    // The index is only recorded here. Compose resets it to -1.
    story.damagedFrameIndex = index;
}

void LayoutModel::Recompose(StoryModel& story) {
    const ChangeScope scope(*this, "Recompose");
    // A removed story stays in storage_ and may still be reachable through old pointers, so it is
    // skipped.
    if (!story.removed) Compose(story);
}

// Text is handed out by character count, not by geometry. Each frame gets up to its capacity, and
// the last frame, or any frame with negative capacity, takes all that is left. Example: 11 units
// with capacities 4, 4, 4 give the frames 0–4, 4–8 and 8–11. Frames after one that took everything
// get spans of 0.
void LayoutModel::Compose(StoryModel& story) {
    story.frameItems.clear();
    const std::u16string& units = story.units;
    const int32 total = static_cast<int32>(units.size());
    int32 start = 0;
    for (LayoutNode* frame : story.frames) {
        const int32 rest = total - start;
        // The last frame takes what the others leave, so no text is shown by no frame.
        const bool last = frame == story.frames.back();
        const int32 shown = last || frame->capacity < 0 ? rest : std::min(frame->capacity, rest);
        // The end is pulled back off a surrogate pair, so the next frame starts at the pair's
        // first unit.
        const int32 end = OutsidePair(units, start + shown);
        frame->textStart = start;
        frame->textSpan = end - start;
        // The frame's characters go to its columns in turn, as evenly as they divide.
        const int32 columns = static_cast<int32>(frame->children.size());
        int32 columnStart = start;
        int32 given = 0;
        for (int32 c = 0; c < columns; ++c) {
            // The first span % columns columns get one extra character. Example: a span of 10 over
            // 3 columns gives 4, 3, 3, so given reaches 4, 7, 10. The last column ends exactly at
            // the frame's end.
            given += frame->textSpan / columns + (c < frame->textSpan % columns ? 1 : 0);
            const int32 columnEnd = c + 1 == columns ? end : OutsidePair(units, start + given);
            LayoutNode& column = *frame->children[static_cast<size_t>(c)];
            column.textStart = columnStart;
            column.textSpan = columnEnd - columnStart;
            columnStart = columnEnd;
            story.frameItems.push_back(&column);
        }
        start = end;
    }
    story.damagedFrameIndex = -1;
    // Composing can change which spread holds the first frame, so the anchors are placed again
    // afterwards.
    PlaceAnchors(story);
    Changed();
}

// Anchored items lie in the coordinates of the spread of their story's first frame, as the
// loader places them; a story whose first frame moves with them is placed in turn.
void LayoutModel::PlaceAnchors(StoryModel& story) {
    // The stories to place are kept on a stack. An anchor already on the right spread is skipped,
    // so the loop ends once nothing moves. A moved frame that is the first frame of its own story
    // pushes that story, because that story's anchors must follow.
    const std::vector<LayoutNode*> none;
    std::vector<StoryModel*> stories{&story};
    while (!stories.empty()) {
        const StoryModel& placing = *stories.back();
        stories.pop_back();
        LayoutNode* spread = placing.frames.empty() ? nullptr : placing.frames.front()->spread;
        for (LayoutNode* anchor : placing.anchored) {
            if (anchor->spread == spread) continue;
            anchor->spread = spread;
            // Without a spread the anchor gets a default-constructed PMMatrix. Its descendants are
            // then placed from that matrix, each before its own children are pushed.
            anchor->innerToPasteboard = spread ? spread->innerToPasteboard : PMMatrix();
            std::vector<LayoutNode*> pending(anchor->children.begin(), anchor->children.end());
            while (!pending.empty()) {
                LayoutNode* node = pending.back();
                pending.pop_back();
                node->spread = spread;
                PlaceOnPasteboard(*node);
                pending.insert(pending.end(), node->children.begin(), node->children.end());
                const std::vector<LayoutNode*>& frames = node->story ? node->story->frames : none;
                if (node->classID == kMultiColumnItemBoss && !frames.empty() && frames[0] == node) {
                    stories.push_back(node->story);
                }
            }
        }
    }
}

// Tries "frame-N" from lowestFreeFrameNumber_ upward and takes the first one not in ids_. Example:
// with frame-1 to frame-3 taken and frame-2 since freed, the lowest is back at 1. The call skips
// frame-1, takes frame-2 and moves the lowest to 3.
std::string LayoutModel::NewFrameId() {
    for (int n = lowestFreeFrameNumber_;; ++n) {
        std::string id = "frame-" + std::to_string(n);
        if (ids_.insert(id).second) {
            lowestFreeFrameNumber_ = n + 1;
            return id;
        }
    }
}

// The bounds are given in pasteboard coordinates and turned into the spread's inner coordinates.
// The new empty story has one frame with one column and no capacity limit. Returns the spline
// frame, or null when the layer names no spread or the bounds are rejected.
LayoutNode* LayoutModel::AddTextFrame(UID layer, const PMRect& pasteboardBounds) {
    const ChangeScope scope(*this, "AddTextFrame");
    LayoutNode* spread = SpreadOfLayer(layer);
    if (!spread || !IsFiniteUpright(pasteboardBounds)) return nullptr;
    // The check above comes first, because the inverse transform would turn inverted bounds round
    // or lose NaN coordinates.
    const PMRect bounds = spread->innerToPasteboard.Inverse().TransformBounds(pasteboardBounds);
    if (!AreSoundBounds(ToBounds(bounds))) return nullptr;
    StoryModel& story = NewStory(u"", false);
    LayoutNode& frame =
        NewNode("graphic frame", kSplineItemBoss, spread, spread, ItemData::Kind::kText);
    frame.inner = bounds;
    frame.id = NewFrameId();
    PlaceOnPasteboard(frame);
    story.frames.push_back(&BuildTextContent(frame, story, -1, 1));
    Compose(story);
    return &frame;
}

// Unlike AddTextFrame, the bounds here are already in the spread's coordinates and are stored as
// they are.
LayoutNode* LayoutModel::AddRectangle(UID layer, const PMRect& spreadBounds) {
    const ChangeScope scope(*this, "AddRectangle");
    LayoutNode* spread = SpreadOfLayer(layer);
    if (!spread || !AreSoundBounds(ToBounds(spreadBounds))) return nullptr;
    LayoutNode& frame = NewNode("graphic frame", kSplineItemBoss, spread, spread);
    frame.inner = spreadBounds;
    PlaceOnPasteboard(frame);
    return &frame;
}

// first and second are multi-column items. second and every frame after it in its story move in
// after first. Example: into [A,B], from [C,D,E], second D gives into [A,D,E,B] and from [C]. Only
// a story with no text (units size 1) can be threaded into another, so no text is lost.
ErrorCode LayoutModel::Thread(LayoutNode& first, LayoutNode& second) {
    const ChangeScope scope(*this, "Thread");
    StoryModel* into = first.story;
    StoryModel* from = second.story;
    if (!into || !from || into == from || into->locked || from->locked) return kFailure;
    if (from->units.size() > 1) return kFailure;
    auto moving = std::find(from->frames.begin(), from->frames.end(), &second);
    auto after = std::find(into->frames.begin(), into->frames.end(), &first);
    if (moving == from->frames.end() || after == into->frames.end()) return kFailure;
    std::vector<LayoutNode*> frames(moving, from->frames.end());
    // If second was from's first frame, from is left frameless and its anchored items will belong
    // to into. NestsSoundly must judge that state.
    const StoryModel* emptied = moving == from->frames.begin() ? from : nullptr;
    if (!NestsSoundly(emptied, frames, *into)) return kFailure;
    from->frames.erase(moving, from->frames.end());
    into->frames.insert(after + 1, frames.begin(), frames.end());
    for (LayoutNode* frame : frames) {
        frame->story = into;
        for (LayoutNode* column : frame->children) column->story = into;
    }
    // The anchored items' spread is not updated here. Settle composes into, and its PlaceAnchors
    // moves them.
    if (from->frames.empty()) MoveAnchoredItems(*from, *into);
    Settle({into, from});
    return kSuccess;
}

// The frames after this one move to a new empty story. All the text stays with the original story,
// whose new last frame now takes everything past the earlier frames. Fails for the last frame or
// for a node that is not in its story's frames.
ErrorCode LayoutModel::Unthread(LayoutNode& frame) {
    const ChangeScope scope(*this, "Unthread");
    StoryModel* story = frame.story;
    if (!story) return kFailure;
    auto at = std::find(story->frames.begin(), story->frames.end(), &frame);
    if (at == story->frames.end() || at + 1 == story->frames.end()) return kFailure;
    StoryModel& rest = NewStory(u"", false);
    rest.frames.assign(at + 1, story->frames.end());
    story->frames.erase(at + 1, story->frames.end());
    for (LayoutNode* moved : rest.frames) {
        moved->story = &rest;
        for (LayoutNode* column : moved->children) column->story = &rest;
    }
    Compose(*story);
    Compose(rest);
    return kSuccess;
}

ErrorCode LayoutModel::Remove(LayoutNode& item) {
    const ChangeScope scope(*this, "Remove");
    if (item.removed || !item.parent || !IsPageItem(item)) return kFailure;
    std::vector<StoryModel*> touched;
    // Stories that lost frames are collected, so that Settle can compose them or forget them once
    // they have no frames left.
    Discard(item, touched);
    Settle(std::move(touched));
    return kSuccess;
}

// An item inside an inline holder takes the holder with it, and the holder leaves its story's
// anchored list. Only the top node is unlinked from its parent. Nodes below keep their children
// lists and are only marked removed.
void LayoutModel::Discard(LayoutNode& node, std::vector<StoryModel*>& touched) {
    LayoutNode* top = node.parent && node.parent->classID == kInlineBoss ? node.parent : &node;
    if (top->parent) std::erase(top->parent->children, top);
    if (top->classID == kInlineBoss) std::erase(top->story->anchored, top);
    std::vector<LayoutNode*> pending{top};
    while (!pending.empty()) {
        LayoutNode* next = pending.back();
        pending.pop_back();
        for (LayoutNode* child : next->children) pending.push_back(child);
        if (next->classID == kMultiColumnItemBoss) {
            // Each multi-column item leaves its story's frames, and that story is queued for
            // Settle.
            std::erase(next->story->frames, next);
            touched.push_back(next->story);
        }
        ForgetNode(*next);
    }
    Changed();
}

// ForgetStory discards the story's anchored items, and those can hold frames of other stories.
// Those stories are pushed onto touched, so the loop continues until no frameless story is left.
// Repeated entries are skipped through removed.
void LayoutModel::Settle(std::vector<StoryModel*> touched) {
    std::vector<StoryModel*> shown;
    while (!touched.empty()) {
        StoryModel* story = touched.back();
        touched.pop_back();
        if (story->removed) continue;
        if (story->frames.empty()) {
            ForgetStory(*story, touched);
        } else {
            shown.push_back(story);
        }
    }
    // A story that lost its last frame later on came round again and went.
    for (StoryModel* story : shown) {
        if (!story->removed) Compose(*story);
    }
    // Removed stories leave stories_ here. They stay in storage_, so pointers to them stay valid.
    std::erase_if(stories_, [](const StoryModel* story) { return story->removed; });
}

// For every anchored text frame it records the story holding the anchor and the story the frame
// shows, as they would be after the change. Anchors of anchorsOf count as into's, and frames in
// moving show into. The change is accepted only when FindAnchorNestingFault reports no fault.
bool LayoutModel::NestsSoundly(const StoryModel* anchorsOf, const std::vector<LayoutNode*>& moving,
                               const StoryModel& into) const {
    const StoryIndexes indexes = IndexStories();
    const std::unordered_set<const LayoutNode*> moved(moving.begin(), moving.end());
    std::vector<AnchoredFrame> frames;
    for (const StoryModel* story : stories_) {
        const size_t holder = indexes.at(story == anchorsOf ? &into : story);
        std::vector<const LayoutNode*> pending(story->anchored.begin(), story->anchored.end());
        while (!pending.empty()) {
            const LayoutNode* node = pending.back();
            pending.pop_back();
            pending.insert(pending.end(), node->children.begin(), node->children.end());
            if (node->classID != kMultiColumnItemBoss) continue;
            frames.push_back({holder, indexes.at(moved.contains(node) ? &into : node->story)});
        }
    }
    return FindAnchorNestingFault(stories_.size(), frames).kind == AnchorNestingFault::Kind::kNone;
}

// Only ownership changes. The caller's next Compose of destination places the moved anchors on its
// spread.
void LayoutModel::MoveAnchoredItems(StoryModel& source, StoryModel& destination) {
    for (LayoutNode* anchor : source.anchored) {
        anchor->story = &destination;
        destination.anchored.push_back(anchor);
    }
    source.anchored.clear();
    Changed();
}

// The node stays in nodes_, marked removed, but Node(uid) no longer finds it. Callers must unlink
// it from its parent themselves.
void LayoutModel::ForgetNode(LayoutNode& node) {
    node.removed = true;
    byUID_.erase(node.Uid());
    // A frame-N that is free again is the next to be taken.
    if (!node.id.empty() && ids_.erase(node.id)) lowestFreeFrameNumber_ = 1;
    auto links = links_.find(node.Uid());
    if (links != links_.end()) {
        for (const Link& link : links->second) {
            resources_.erase(link.resource);
            db_.Delete(link.link);
            db_.Delete(link.resource);
        }
        links_.erase(links);
    }
    db_.Delete(node.Uid());
}

void LayoutModel::ForgetStory(StoryModel& story, std::vector<StoryModel*>& touched) {
    story.removed = true;
    storyOfUID_.erase(story.Uid());
    while (!story.anchored.empty()) Discard(*story.anchored.back(), touched);
    std::erase_if(storyLinks_, [&](const auto& entry) {
        const StoryLink& link = entry.second;
        // A link goes when the story is its target, or its source in this same database.
        const bool gone = link.target == story.Uid() || (link.source.GetDataBase() == &db_ &&
                                                         link.source.GetUID() == story.Uid());
        if (gone) db_.Delete(link.link);
        return gone;
    });
    db_.Delete(story.Uid());
    Changed();
}

// The count must lie in 1..kMostColumns. Extra columns are taken from the end. New columns share
// the content's story, and then the geometry and the text split are redone.
ErrorCode LayoutModel::SetColumns(LayoutNode& multiColumnItem, int32 columns) {
    const ChangeScope scope(*this, "SetColumns");
    if (columns < 1 || columns > kMostColumns || multiColumnItem.removed ||
        multiColumnItem.classID != kMultiColumnItemBoss) {
        return kFailure;
    }
    while (static_cast<int32>(multiColumnItem.children.size()) > columns) {
        LayoutNode* column = multiColumnItem.children.back();
        multiColumnItem.children.pop_back();
        ForgetNode(*column);
    }
    while (static_cast<int32>(multiColumnItem.children.size()) < columns) {
        NewNode("frame item", kFrameItemBoss, &multiColumnItem, multiColumnItem.spread).story =
            multiColumnItem.story;
    }
    LayOutColumns(multiColumnItem);
    Compose(*multiColumnItem.story);
    return kSuccess;
}

ErrorCode LayoutModel::SetInset(LayoutNode& textFrame, const PMRect& inset) {
    const ChangeScope scope(*this, "SetInset");
    LayoutNode* content = TextContentOf(textFrame);
    if (!content || textFrame.removed) return kFailure;
    const double sides[] = {inset.Left(), inset.Top(), inset.Right(), inset.Bottom()};
    for (double side : sides) {
        if (!std::isfinite(side) || side < 0) return kFailure;
    }
    // Example: width 100 with left 40 and right 60 is rejected, because 100 ≥ 100 would leave no
    // room. Only the geometry changes. Compose splits by character count, so the text split stays
    // as it was.
    if (inset.Left() + inset.Right() >= textFrame.inner.Width() ||
        inset.Top() + inset.Bottom() >= textFrame.inner.Height()) {
        return kFailure;
    }
    textFrame.inset = inset;
    LayOutColumns(*content);
    Changed();
    return kSuccess;
}

ErrorCode LayoutModel::SetWrap(LayoutNode& item, int32 mode) {
    const ChangeScope scope(*this, "SetWrap");
    // Modes must lie in 0..kHighestWrapMode, and only page items take a wrap.
    if (mode < 0 || mode > kHighestWrapMode || item.removed || !IsPageItem(item)) return kFailure;
    item.wrap = mode;
    Changed();
    return kSuccess;
}

// Appends the source's text before the destination's final character, and leaves the source with
// only its final character. Example: "ab\r" and "cd\r" become "abcd\r" and "\r". The source's
// anchored items go along, which NestsSoundly checks first.
ErrorCode LayoutModel::MoveText(StoryModel& source, StoryModel& destination) {
    const ChangeScope scope(*this, "MoveText");
    if (&source == &destination || source.locked || destination.locked) return kFailure;
    if (!NestsSoundly(&source, {}, destination)) return kFailure;
    destination.units.insert(destination.units.size() - 1, source.units, 0,
                             source.units.size() - 1);
    source.units = std::u16string(1, kFinalCharacter);
    MoveAnchoredItems(source, destination);
    // The destination is composed first, so its PlaceAnchors places the anchored items it just
    // gained.
    Compose(destination);
    Compose(source);
    return kSuccess;
}

// Story(uid) == &target rejects a story that was removed. HasStoryLinkTo allows at most one link
// per target.
bool LayoutModel::CanLinkStory(const UIDRef& source, const StoryModel& target) const {
    const StoryModel* from = StoryOf(source);
    return from && from != &target && Story(target.Uid()) == &target && !target.locked &&
           !HasStoryLinkTo(target);
}

// The target's units, final character included, are replaced by a copy of the source's. link is
// written only on success.
ErrorCode LayoutModel::LinkStory(const UIDRef& source, StoryModel& target, UID& link) {
    const ChangeScope scope(*this, "LinkStory");
    if (!CanLinkStory(source, target)) return kFailure;
    target.units = StoryOf(source)->units;
    Compose(target);
    Boss& boss = db_.NewObject("story link", kStoryLinkBoss);
    AddStoryLinkInterfaces(boss);
    link = boss.GetUID();
    storyLinks_[link] = StoryLink{link, source, target.Uid()};
    return kSuccess;
}

const StoryLink* LayoutModel::FindStoryLink(UID link) const {
    auto it = storyLinks_.find(link);
    return it == storyLinks_.end() ? nullptr : &it->second;
}

bool LayoutModel::HasStoryLinkTo(const StoryModel& target) const {
    return std::any_of(storyLinks_.begin(), storyLinks_.end(),
                       [&](const auto& entry) { return entry.second.target == target.Uid(); });
}

LayoutNode* LayoutModel::Node(UID uid) const {
    auto it = byUID_.find(uid);
    return it == byUID_.end() ? nullptr : it->second;
}

// Position in stories_ is the story number used in the LayoutData. Indexes change as Settle prunes
// stories.
LayoutModel::StoryIndexes LayoutModel::IndexStories() const {
    StoryIndexes indexes;
    for (const StoryModel* story : stories_) indexes.emplace(story, indexes.size());
    return indexes;
}

StoryModel* LayoutModel::Story(UID uid) const {
    auto it = storyOfUID_.find(uid);
    return it == storyOfUID_.end() ? nullptr : it->second;
}

LayoutNode* LayoutModel::SpreadOfLayer(UID layer) const {
    auto it = spreadOfLayer_.find(layer);
    return it == spreadOfLayer_.end() ? nullptr : it->second;
}

// Returns -1 for master pages and unknown UIDs.
int32 LayoutModel::PageIndex(UID page) const {
    auto it = pageIndexes_.find(page);
    return it == pageIndexes_.end() ? -1 : it->second;
}

// Uses the centre of the node's pasteboard box and returns the first page that contains it, edges
// included. Example: with pages spanning 0–612 and 612–1224, a centre at x = 612 goes to the first
// page. Spreads and nodes not yet on a spread get null.
LayoutNode* LayoutModel::OwningPage(const LayoutNode& node) const {
    if (node.classID == kPageBoss) return const_cast<LayoutNode*>(&node);
    // A spread lies on the pasteboard, over its pages.
    if (!node.spread || node.spread == &node) return nullptr;
    const PMRect box = node.innerToPasteboard.TransformBounds(node.inner);
    const double x = (box.Left() + box.Right()) / 2;
    const double y = (box.Top() + box.Bottom()) / 2;
    for (LayoutNode* page : node.spread->children) {
        // A spread's pages come before its items.
        if (page->classID != kPageBoss) break;
        const PMRect pageBox = page->innerToPasteboard.TransformBounds(page->inner);
        if (x >= pageBox.Left() && x <= pageBox.Right() && y >= pageBox.Top() &&
            y <= pageBox.Bottom()) {
            return page;
        }
    }
    return nullptr;
}

const std::vector<LayoutModel::Link>* LayoutModel::LinksOf(UID object) const {
    auto it = links_.find(object);
    return it == links_.end() ? nullptr : &it->second;
}

const LayoutModel::Link* LayoutModel::ResourceLink(UID resource) const {
    auto it = resources_.find(resource);
    return it == resources_.end() ? nullptr : &it->second;
}

// Once built, the LayoutData is returned from description_ until that cache is emptied.
const LayoutData& LayoutModel::Description() {
    if (description_) return *description_;
    LayoutData layout = header_;
    const StoryIndexes indexes = IndexStories();
    for (const LayoutNode* spread : spreads_) {
        layout.spreads.push_back(DescribeSpread(*spread, indexes));
    }
    for (const LayoutNode* master : masters_) {
        layout.masters.push_back(DescribeSpread(*master, indexes));
    }
    for (const StoryModel* story : stories_) {
        StoryData data;
        data.text = story->units.substr(0, story->units.size() - 1);
        data.locked = story->locked;
        for (const LayoutNode* holder : story->anchored) {
            for (const ItemData& item : DescribeItems(*holder, indexes)) {
                data.anchored.push_back(item);
            }
        }
        if (story->frames.size() > 1) {
            // A thread is written only for multi-frame stories. It names the spline frames' ids,
            // which ThreadStories guarantees every text frame has.
            for (const LayoutNode* frame : story->frames) data.thread.push_back(frame->parent->id);
        }
        layout.stories.push_back(std::move(data));
    }
    description_ = std::move(layout);
    return *description_;
}

// Pages come first, and then page items in child order. DescribeItems skips the pages.
SpreadData LayoutModel::DescribeSpread(const LayoutNode& spread,
                                       const StoryIndexes& indexes) const {
    SpreadData data;
    for (const LayoutNode* child : spread.children) {
        if (child->classID == kPageBoss) data.pages.push_back(child->page);
    }
    data.items = DescribeItems(spread, indexes);
    return data;
}

std::vector<ItemData> LayoutModel::DescribeItems(const LayoutNode& parent,
                                                 const StoryIndexes& indexes) const {
    std::vector<ItemData> items;
    for (const LayoutNode* child : parent.children) {
        if (IsPageItem(*child)) items.push_back(Describe(*child, indexes));
    }
    return items;
}

// Text fields are filled only when TextContentOf finds content. A capacity of -1, as set by
// AddTextFrame, is written out as a span of -1.
ItemData LayoutModel::Describe(const LayoutNode& item, const StoryIndexes& indexes) const {
    ItemData data;
    data.kind = item.kind;
    data.id = item.id;
    data.bounds = ToBounds(item.inner);
    data.wrap = item.wrap;
    if (const auto* links = LinksOf(item.Uid())) {
        for (const Link& link : *links) data.links.push_back(link.data);
    }
    if (item.kind == ItemData::Kind::kGroup) data.items = DescribeItems(item, indexes);
    if (const LayoutNode* content = TextContentOf(item)) {
        // A story that is gone has no index: the one past the last, which names no story.
        const auto index = indexes.find(content->story);
        data.story = static_cast<int>(index == indexes.end() ? indexes.size() : index->second);
        data.columns = static_cast<int>(content->children.size());
        data.span = content->capacity;
        data.inset = ToBounds(item.inset);
    }
    return data;
}

}  // namespace sim
