#include "layout/LayoutModel.h"

#include <algorithm>

#include "DataBase.h"
#include "UTF8.h"
#include "document/Document.h"

namespace sim {
namespace {
// Space left between spreads on the pasteboard.
constexpr double kSpreadGap = 72;
// The story's final character.
constexpr char16_t kFinalCharacter = u'\r';

PMRect ToRect(const Bounds& b) { return PMRect(b[0], b[1], b[2], b[3]); }

}  // namespace

LayoutModel::LayoutModel(const LayoutData& layout, DataBase& db) : db_(db) {
    for (const StoryData& data : layout.stories) {
        auto story = std::make_unique<StoryModel>();
        story->boss = &db_.NewObject("story", kTextStoryBoss);
        story->units = data.text + kFinalCharacter;
        stories_.push_back(std::move(story));
    }
    std::vector<std::pair<const ItemData*, LayoutNode*>> textFrames;
    double originY = 0;
    for (const SpreadData& data : layout.spreads) {
        LayoutNode& spread = BuildSpread(data, kSpreadBoss, originY, &pages_);
        spreads_.push_back(&spread);
        for (const ItemData& item : data.items) BuildItem(item, spread, &spread, textFrames);
        originY = spread.innerToPasteboard.TransformBounds(spread.inner).Bottom() + kSpreadGap;
    }
    for (const SpreadData& data : layout.masters) {
        LayoutNode& master = BuildSpread(data, kMasterSpreadBoss, originY, nullptr);
        masters_.push_back(&master);
        for (const ItemData& item : data.items) BuildItem(item, master, &master, textFrames);
        originY = master.innerToPasteboard.TransformBounds(master.inner).Bottom() + kSpreadGap;
    }
    for (size_t s = 0; s < layout.stories.size(); ++s) {
        StoryModel& story = *stories_[s];
        // Anchored items lie in the coordinates of the spread of the story's first frame.
        LayoutNode* spread = nullptr;
        for (const auto& [item, frame] : textFrames) {
            if (item->story == static_cast<int>(s)) {
                spread = frame->spread;
                break;
            }
        }
        for (const ItemData& item : layout.stories[s].anchored) {
            LayoutNode& holder = NewNode("inline", kInlineBoss, nullptr, spread);
            holder.innerToPasteboard = spread ? spread->innerToPasteboard : PMMatrix();
            BuildItem(item, holder, spread, textFrames);
            holder.inner = holder.children.front()->inner;
            story.anchored.push_back(&holder);
        }
    }
    ThreadStories(textFrames);
}

LayoutNode& LayoutModel::NewNode(const std::string& kind, ClassID classID, LayoutNode* parent,
                                 LayoutNode* spread) {
    LayoutNode& node = nodes_.emplace_back();
    node.boss = &db_.NewObject(kind, classID);
    node.uid = node.boss->GetUID();
    node.parent = parent;
    node.spread = spread;
    if (parent) {
        parent->children.push_back(&node);
        node.layer = parent->layer;
    }
    byUID_[node.Uid()] = &node;
    return node;
}

LayoutNode& LayoutModel::BuildSpread(const SpreadData& data, ClassID classID, double originY,
                                     std::vector<LayoutNode*>* documentPages) {
    LayoutNode& spread =
        NewNode(classID == kSpreadBoss ? "spread" : "master spread", classID, nullptr, nullptr);
    spread.spread = &spread;
    spread.innerToParent = PMMatrix::Translation(0, originY);
    spread.innerToPasteboard = spread.innerToParent;
    double offset = 0;
    double height = 0;
    for (const PageData& data_page : data.pages) {
        LayoutNode& page = NewNode("page", kPageBoss, &spread, &spread);
        page.inner = ToRect(data_page.inner);
        page.innerToParent = PMMatrix::Translation(offset - page.inner.Left(), -page.inner.Top());
        PlaceOnPasteboard(page);
        offset += data_page.width;
        height = std::max(height, data_page.height);
        if (documentPages) documentPages->push_back(&page);
    }
    spread.inner = PMRect(0, 0, offset, height);
    // Items sit in the spread's one layer.
    spread.layer = db_.NewObject("spread layer", kSpreadLayerBoss).GetUID();
    return spread;
}

void LayoutModel::BuildItem(const ItemData& data, LayoutNode& parent, LayoutNode* spread,
                            std::vector<std::pair<const ItemData*, LayoutNode*>>& textFrames) {
    const bool group = data.kind == ItemData::Kind::kGroup;
    LayoutNode& item = NewNode(group ? "group" : "graphic frame",
                               group ? kGroupItemBoss : kSplineItemBoss, &parent, spread);
    item.inner = ToRect(data.bounds);
    PlaceOnPasteboard(item);
    if (group) {
        for (const ItemData& child : data.items) BuildItem(child, item, spread, textFrames);
    }
    for (const LinkData& link : data.links) {
        Link entry{db_.NewObject("link", kLinkBoss).GetUID(),
                   db_.NewObject("link resource", kLinkResourceBoss).GetUID(),
                   hostsdk::DecodeUTF8Lenient(link.name), hostsdk::DecodeUTF8Lenient(link.path)};
        links_[item.Uid()].push_back(entry);
        resources_[entry.resource] = entry;
    }
    if (data.kind != ItemData::Kind::kText) return;
    LayoutNode& content = NewNode("multi-column item", kMultiColumnItemBoss, &item, spread);
    content.inner = item.inner;
    content.story = stories_[static_cast<size_t>(data.story)].get();
    PlaceOnPasteboard(content);
    const int columns = std::max(1, data.columns);
    const double width = item.inner.Width() / columns;
    for (int c = 0; c < columns; ++c) {
        LayoutNode& column = NewNode("frame item", kFrameItemBoss, &content, spread);
        column.inner = PMRect(item.inner.Left() + c * width, item.inner.Top(),
                              item.inner.Left() + (c + 1) * width, item.inner.Bottom());
        column.story = content.story;
        PlaceOnPasteboard(column);
    }
    textFrames.emplace_back(&data, &content);
}

void LayoutModel::PlaceOnPasteboard(LayoutNode& node) {
    node.innerToPasteboard = node.parent->innerToPasteboard.After(node.innerToParent);
}

void LayoutModel::ThreadStories(
    const std::vector<std::pair<const ItemData*, LayoutNode*>>& textFrames) {
    for (const auto& [data, frame] : textFrames) {
        StoryModel& story = *frame->story;
        const int32 total = static_cast<int32>(story.units.size());
        const int32 start = story.frames.empty()
                                ? 0
                                : story.frames.back()->textStart + story.frames.back()->textSpan;
        const int32 rest = std::max(0, total - start);
        frame->textStart = std::min(start, total);
        frame->textSpan = data->span < 0 ? rest : std::min(data->span, rest);
        story.frames.push_back(frame);
        // The frame's characters go to its columns in turn, as evenly as they divide.
        const int32 columns = static_cast<int32>(frame->children.size());
        int32 columnStart = frame->textStart;
        for (int32 c = 0; c < columns; ++c) {
            LayoutNode& column = *frame->children[static_cast<size_t>(c)];
            column.textStart = columnStart;
            column.textSpan = frame->textSpan / columns + (c < frame->textSpan % columns ? 1 : 0);
            columnStart += column.textSpan;
            story.frameItems.push_back(&column);
        }
    }
}

LayoutNode* LayoutModel::Node(UID uid) const {
    auto it = byUID_.find(uid);
    return it == byUID_.end() ? nullptr : it->second;
}

StoryModel* LayoutModel::Story(UID uid) const {
    for (const auto& story : stories_) {
        if (story->boss->GetUID() == uid) return story.get();
    }
    return nullptr;
}

LayoutNode* LayoutModel::OwningPage(const LayoutNode& node) const {
    if (node.boss->GetClassID() == kPageBoss) return const_cast<LayoutNode*>(&node);
    // A spread lies on the pasteboard, over its pages.
    if (!node.spread || node.spread == &node) return nullptr;
    const PMRect box = node.innerToPasteboard.TransformBounds(node.inner);
    const double x = (box.Left() + box.Right()) / 2;
    const double y = (box.Top() + box.Bottom()) / 2;
    for (LayoutNode* page : node.spread->children) {
        if (page->boss->GetClassID() != kPageBoss) continue;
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

}  // namespace sim
