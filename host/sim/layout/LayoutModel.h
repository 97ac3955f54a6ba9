#pragma once
// The layout of an open document as the host keeps it: one boss per spread, layer, page, item,
// frame item, story and link in the document's database, tied together by this model. After it
// is built it changes only through its own operations; each ends by recomposing the stories it
// touched, the same recomposition that spreads every story over its frames when it is built.
// What must hold after each of them is checked in LayoutInvariants.h.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Boss.h"
#include "PMRect.h"
#include "StandInIDs.h"
#include "document/LayoutData.h"

namespace sim {

class DataBase;
struct StoryModel;

inline constexpr ClassID kPageBoss = 0x50f;
inline constexpr ClassID kMultiColumnItemBoss = 0x263;
inline constexpr ClassID kFrameItemBoss = 0x227;
inline constexpr ClassID kTextStoryBoss = 0x201;
inline constexpr ClassID kSplineItemBoss = 0x6201;
inline constexpr ClassID kInlineBoss = 0x262;

struct LayoutNode {
    Boss* boss = nullptr;
    ClassID classID = 0;  // kept apart from the object, which a test may delete
    LayoutNode* parent = nullptr;
    std::vector<LayoutNode*> children;
    LayoutNode* spread = nullptr;  // the spread whose pages may own the node; null: none
    UID layer = kInvalidUID;
    PMRect inner;  // bounds in the node's own coordinates
    PMMatrix innerToParent;
    PMMatrix innerToPasteboard;
    // What the document says of a page item, or of a page.
    ItemData::Kind kind = ItemData::Kind::kRectangle;
    std::string id;
    PageData page;
    int32 wrap = 0;
    // Text frames: the graphic frame's inset, the multi-column item's capacity (the characters it
    // can show, -1 for the rest of its story), and what each multi-column item and frame item
    // shows. An anchor's story is the story it stands in.
    PMRect inset;
    int32 capacity = -1;
    StoryModel* story = nullptr;
    int32 textStart = 0;
    int32 textSpan = 0;
    bool removed = false;
    UID uid = kInvalidUID;  // kept apart from the object, which a test may delete
    UID Uid() const { return uid; }
};

struct StoryModel {
    Boss* boss = nullptr;
    std::u16string units;  // the text and the story's final character
    bool locked = false;
    std::vector<LayoutNode*> frames;      // multi-column items, in thread order
    std::vector<LayoutNode*> frameItems;  // their columns, in the same order
    std::vector<LayoutNode*> anchored;    // anchors (inline objects), each holding one item
    int32 damagedFrameIndex = -1;
    bool removed = false;
    UID uid = kInvalidUID;  // kept apart from the object, which goes when the story is removed
    UID Uid() const { return uid; }
};

// A story that is a copy of another: the target belongs to this document, the source to this or
// another open document.
struct StoryLink {
    UID link = kInvalidUID;
    UIDRef source;
    UID target = kInvalidUID;
};

class LayoutModel {
public:
    // Builds every object of the layout in the document's database.
    LayoutModel(const LayoutData& layout, DataBase& db);
    LayoutModel(const LayoutModel&) = delete;
    LayoutModel& operator=(const LayoutModel&) = delete;

    // Lookups by the document's own order.
    const std::vector<LayoutNode*>& Spreads() const { return spreads_; }
    const std::vector<LayoutNode*>& MasterSpreads() const { return masters_; }
    const std::vector<LayoutNode*>& Pages() const { return pages_; }
    const std::vector<StoryModel*>& Stories() const { return stories_; }
    // Each story's index in Stories(), the number the document format gives it.
    using StoryIndexes = std::unordered_map<const StoryModel*, size_t>;
    StoryIndexes IndexStories() const;
    // A document page's index in Pages(), or -1 for any other UID (master pages are in no list).
    int32 PageIndex(UID page) const;
    // Where the page at an index of Pages() stands: its spread's index in Spreads(), its own
    // index among the spread's pages, and its left edge in the spread's coordinates.
    struct PagePlace {
        size_t spread = 0;
        size_t page = 0;
        double left = 0;
    };
    const PagePlace& PlaceOfPage(size_t index) const { return pagePlaces_[index]; }
    // The node or story of a UID, or null; never one that was removed.
    LayoutNode* Node(UID uid) const;
    StoryModel* Story(UID uid) const;
    // The page whose pasteboard box holds the node's centre; the page itself for a page.
    LayoutNode* OwningPage(const LayoutNode& node) const;
    // The spread whose layer this is, or null.
    LayoutNode* SpreadOfLayer(UID layer) const;
    // The document's one layer.
    Boss& DocumentLayer() const { return *documentLayer_; }

    template <class F>
    void ForEachNode(F visit) {
        for (LayoutNode& node : nodes_) {
            if (!node.removed) visit(node);
        }
    }
    template <class F>
    void ForEachNode(F visit) const {
        for (const LayoutNode& node : nodes_) {
            if (!node.removed) visit(node);
        }
    }

    // Links of page items.
    struct Link {
        UID link;
        UID resource;
        std::u16string name;
        std::u16string path;
        LinkData data;
    };
    const std::vector<Link>* LinksOf(UID object) const;
    const Link* ResourceLink(UID resource) const;
    const StoryLink* FindStoryLink(UID link) const;
    bool HasStoryLinkTo(const StoryModel& target) const;

    // Changes. Each gives kSuccess, or kFailure and changes nothing.
    // A text frame of one column showing a new, empty story, on the layer's spread; null when the
    // layer is no spread layer of this document or the bounds are not sound there
    // (AreSoundBounds).
    LayoutNode* AddTextFrame(UID layer, const PMRect& pasteboardBounds);
    // An empty graphic frame, bounds in the spread's coordinates; null as for a text frame.
    LayoutNode* AddRectangle(UID layer, const PMRect& spreadBounds);
    // Threads the second text frame (and the frames after it in its thread) after the first;
    // both are multi-column items. The second's story must hold no text and neither story may be
    // locked; the second's story goes when no frame shows it any more, its anchored items going to
    // the first's. Refused when anchored frames would then form a cycle or nest too deep
    // (AnchorNesting.h).
    ErrorCode Thread(LayoutNode& first, LayoutNode& second);
    // Cuts the thread after the frame (a multi-column item): the frames after it show a new,
    // empty story.
    ErrorCode Unthread(LayoutNode& frame);
    // Removes a page item with everything in it, an anchored item with its anchor; a story no
    // frame shows any more goes with it, and so, in turn, do its anchored items.
    ErrorCode Remove(LayoutNode& item);
    // From 1 to kMostColumns.
    ErrorCode SetColumns(LayoutNode& multiColumnItem, int32 columns);
    // The inset must leave room for text.
    ErrorCode SetInset(LayoutNode& textFrame, const PMRect& inset);
    ErrorCode SetWrap(LayoutNode& item, int32 mode);
    // Puts the source's text at the end of the destination's, and its anchored items with it; the
    // source is left empty. Neither may be locked, and anchored frames may not then form a cycle
    // or nest too deep.
    ErrorCode MoveText(StoryModel& source, StoryModel& destination);
    // Whether LinkStory would make the target a copy of the source: two different live stories of
    // open documents, the target of this one, not locked and no copy yet.
    bool CanLinkStory(const UIDRef& source, const StoryModel& target) const;
    // Makes the target a copy of the source's text and keeps the link, whose UID it gives.
    ErrorCode LinkStory(const UIDRef& source, StoryModel& target, UID& link);

    // Marks the story's frames out of date from the frame at the index on (-1: up to date).
    void DamageFrames(StoryModel& story, int32 index);
    // Spreads the story over its frames in thread order, each frame taking what it can show and
    // the last the rest; no frame or column ends inside a surrogate pair.
    void Recompose(StoryModel& story);

    // The document as it stands, in the document format's terms (a frame's span is its capacity).
    const LayoutData& Description();

private:
    struct ChangeScope;
    void Compose(StoryModel& story);
    void PlaceAnchors(StoryModel& story);
    // Takes the node with everything in it out of the layout, an anchored item with its anchor;
    // adds the stories whose frames went to touched.
    void Discard(LayoutNode& node, std::vector<StoryModel*>& touched);
    // Recomposes the touched stories; one no frame shows any more goes.
    void Settle(std::vector<StoryModel*> touched);
    void MoveAnchoredItems(StoryModel& source, StoryModel& destination);
    // Whether anchored frames would still nest as a document may hold them (AnchorNesting.h) once
    // the items anchored in anchorsOf (or none) lay in into and the moving frames showed into.
    bool NestsSoundly(const StoryModel* anchorsOf, const std::vector<LayoutNode*>& moving,
                      const StoryModel& into) const;
    LayoutNode& NewNode(const std::string& kind, ClassID classID, LayoutNode* parent,
                        LayoutNode* spread, ItemData::Kind itemKind = ItemData::Kind::kRectangle);
    StoryModel& NewStory(std::u16string text, bool locked);
    // A document spread's pages go into the page list, a master spread's do not.
    LayoutNode& BuildSpread(const SpreadData& data, ClassID classID, double originY);
    LayoutNode& BuildItem(const ItemData& data, LayoutNode& parent, LayoutNode* spread,
                          std::vector<LayoutNode*>& textFrames);
    LayoutNode& BuildTextContent(LayoutNode& frame, StoryModel& story, int32 capacity,
                                 int32 columns);
    void ThreadStories(const LayoutData& layout, const std::vector<LayoutNode*>& textFrames);
    void PlaceOnPasteboard(LayoutNode& node);
    void LayOutColumns(LayoutNode& multiColumnItem);
    void ForgetNode(LayoutNode& node);
    void ForgetStory(StoryModel& story, std::vector<StoryModel*>& touched);
    std::string NewFrameId();
    ItemData Describe(const LayoutNode& item, const StoryIndexes& indexes) const;
    std::vector<ItemData> DescribeItems(const LayoutNode& parent,
                                        const StoryIndexes& indexes) const;
    SpreadData DescribeSpread(const LayoutNode& spread, const StoryIndexes& indexes) const;
    void Changed() { description_.reset(); }

    DataBase& db_;
    LayoutData header_;  // name, files and metadata
    Boss* documentLayer_ = nullptr;
    std::deque<LayoutNode> nodes_;  // removed nodes stay, for interfaces still held
    std::deque<StoryModel> storage_;
    std::map<UID, LayoutNode*> byUID_;
    std::map<UID, LayoutNode*> spreadOfLayer_;
    std::vector<LayoutNode*> spreads_;
    std::vector<LayoutNode*> masters_;
    std::vector<LayoutNode*> pages_;
    // Pages never change after the build: both are filled with pages_.
    std::unordered_map<UID, int32> pageIndexes_;
    std::vector<PagePlace> pagePlaces_;
    std::vector<StoryModel*> stories_;
    std::unordered_map<UID, StoryModel*> storyOfUID_;
    // The ids items have; every frame-N below the lowest free number is taken.
    std::unordered_set<std::string> ids_;
    int lowestFreeFrameNumber_ = 1;
    std::map<UID, std::vector<Link>> links_;
    std::map<UID, Link> resources_;
    std::map<UID, StoryLink> storyLinks_;
    std::optional<LayoutData> description_;
    int changeDepth_ = 0;  // public changes under way, one inside another
};

// A graphic frame or a group: what a spread, a group or an anchor holds.
bool IsPageItem(const LayoutNode& node);
// A text frame's multi-column item, or null for any other node.
LayoutNode* TextContentOf(const LayoutNode& frame);

// The layout of an open document, or null when it has none.
class Document;
LayoutModel* LayoutOf(Document& document);
LayoutModel* LayoutOf(IDataBase* db);
// The node or story a reference names in an open document's layout, or null; never one that was
// removed.
LayoutNode* NodeOf(const UIDRef& object);
StoryModel* StoryOf(const UIDRef& story);

}  // namespace sim
