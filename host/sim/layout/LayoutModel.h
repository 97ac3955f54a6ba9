#pragma once
// The layout of an open document as the host keeps it: one boss per spread, page, item, frame
// item, story and link in the document's database, tied together by this model.
#include <deque>
#include <map>
#include <memory>
#include <string>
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
    LayoutNode* parent = nullptr;
    std::vector<LayoutNode*> children;
    LayoutNode* spread = nullptr;  // the spread whose pages may own the node; null: none
    UID layer = kInvalidUID;
    PMRect inner;  // bounds in the node's own coordinates
    PMMatrix innerToParent;
    PMMatrix innerToPasteboard;
    // Text frames (multi-column items) and their frame items.
    StoryModel* story = nullptr;
    int32 textStart = 0;
    int32 textSpan = 0;
    UID uid = kInvalidUID;  // kept apart from the object, which a test may delete
    UID Uid() const { return uid; }
};

struct StoryModel {
    Boss* boss = nullptr;
    std::u16string units;                 // the text and the story's final character
    std::vector<LayoutNode*> frames;      // multi-column items, in thread order
    std::vector<LayoutNode*> frameItems;  // their columns, in the same order
    std::vector<LayoutNode*> anchored;    // inline objects holding the anchored items
    int32 damagedFrameIndex = -1;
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
    const std::vector<std::unique_ptr<StoryModel>>& Stories() const { return stories_; }
    // The node of a UID, or null.
    LayoutNode* Node(UID uid) const;
    StoryModel* Story(UID uid) const;
    // The page whose pasteboard box holds the node's centre; the page itself for a page.
    LayoutNode* OwningPage(const LayoutNode& node) const;

    template <class F>
    void ForEachNode(F visit) {
        for (LayoutNode& node : nodes_) visit(node);
    }

    // Links of page items.
    struct Link {
        UID link;
        UID resource;
        std::u16string name;
        std::u16string path;
    };
    const std::vector<Link>* LinksOf(UID object) const;
    const Link* ResourceLink(UID resource) const;
    template <class F>
    void ForEachLink(F visit) const {
        for (const auto& [resource, link] : resources_) visit(link);
    }

    // Marks the story's frames out of date from the frame at the index on (-1: up to date).
    void DamageFrames(StoryModel& story, int32 index) { story.damagedFrameIndex = index; }
    // Brings the story's frames up to date.
    void Recompose(StoryModel& story) { story.damagedFrameIndex = -1; }

private:
    LayoutNode& NewNode(const std::string& kind, ClassID classID, LayoutNode* parent,
                        LayoutNode* spread);
    LayoutNode& BuildSpread(const SpreadData& data, ClassID classID, double originY,
                            std::vector<LayoutNode*>* documentPages);
    void BuildItem(const ItemData& data, LayoutNode& parent, LayoutNode* spread,
                   std::vector<std::pair<const ItemData*, LayoutNode*>>& textFrames);
    void PlaceOnPasteboard(LayoutNode& node);
    void ThreadStories(const std::vector<std::pair<const ItemData*, LayoutNode*>>& textFrames);

    DataBase& db_;
    std::deque<LayoutNode> nodes_;
    std::map<UID, LayoutNode*> byUID_;
    std::vector<LayoutNode*> spreads_;
    std::vector<LayoutNode*> masters_;
    std::vector<LayoutNode*> pages_;
    std::vector<std::unique_ptr<StoryModel>> stories_;
    std::map<UID, std::vector<Link>> links_;
    std::map<UID, Link> resources_;
};

// The layout of an open document, or null when it has none.
class Document;
LayoutModel* LayoutOf(Document& document);
LayoutModel* LayoutOf(IDataBase* db);

}  // namespace sim
