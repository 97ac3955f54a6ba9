/*
 * Gives stories and text frames their text interfaces. Each interface holds a reference to its
 * StoryModel or LayoutNode and reads the fields on every call, so its answers follow every change
 * the layout model makes; any recomposition goes through LayoutModel::Recompose. A story boss gets
 * the text model, owned-item strand, frame list, composer, thread options and lock state. A frame
 * item gets only FrameItem, and any other text node gets MultiColumnItem and ColumnSettings. The
 * text model builds a fresh layout object boss each time one is queried.
 */
#include "DataBase.h"
#include "FaultInjection.h"
#include "IMultiColumnItem.h"
#include "IOwnedItemStrand.h"
#include "ITextLayoutObject.h"
#include "ITextModel.h"
#include "layout/LayoutParts.h"

namespace sim {
namespace {

// The length counts every UTF-16 unit, the story's final character included.
int32 Length(const StoryModel& story) { return static_cast<int32>(story.units.size()); }

// The story's interface, counted; null once the story was removed.
template <class T>
T* QueryStory(const StoryModel* story) {
    // A removed story answers no interface, although its boss pointer is still there.
    if (!story || story->removed) return nullptr;
    return static_cast<T*>(story->boss->QueryInterface(T::kDefaultIID));
}

// The frame item that shows the character at the index; the last frame reaching the end of
// the story also shows its final character.
LayoutNode* FrameItemAt(const StoryModel& story, int32 index) {
    // Takes the first frame item whose span holds the index: a frame item starting at 10 with span
    // 5 covers 10 to 14. An index that no span covers gives null.
    for (LayoutNode* item : story.frameItems) {
        if (index >= item->textStart && index < item->textStart + item->textSpan) return item;
    }
    return nullptr;
}

class TextLayoutObject final : public HostImpl<ITextLayoutObject> {
public:
    TextLayoutObject(Boss& boss, const StoryModel& story, int32 index)
        : HostImpl(boss), story_(story), index_(index) {}
    bool16 IsDamaged() override {
        if (hostsdk::HostCallFails("ITextLayoutObject::IsDamaged")) return 0;
        // Damage belongs to the whole story, not to this object's character.
        return story_.damagedFrameIndex != -1;
    }
    UID GetFrameUID() override {
        if (hostsdk::HostCallFails("ITextLayoutObject::GetFrameUID")) return kInvalidUID;
        // Looked up on each call, so after recomposition the answer follows the new spans.
        LayoutNode* item = FrameItemAt(story_, index_);
        return item ? item->Uid() : kInvalidUID;
    }

private:
    const StoryModel& story_;
    int32 index_;
};

class TextRecomposer final : public HostImpl<ITextRecomposer> {
public:
    TextRecomposer(Boss& boss, LayoutModel& model, StoryModel& story)
        : HostImpl(boss), model_(model), story_(story) {}
    void Recompose() override {
        if (hostsdk::HostCallFails("ITextRecomposer::Recompose")) return;
        model_.Recompose(story_);
    }

private:
    LayoutModel& model_;
    StoryModel& story_;
};

class FrameLookup final : public HostImpl<IFrameLookup> {
public:
    FrameLookup(Boss& boss, DataBase& db) : HostImpl(boss), db_(db) {}
    IPMUnknown* QueryFrame(UID frameItem) override {
        if (hostsdk::HostCallFails("IFrameLookup::QueryFrame")) return nullptr;
        Boss* frame = db_.Find(frameItem);
        return frame ? frame->QueryInterface(IFrameItem::kDefaultIID) : nullptr;
    }

private:
    DataBase& db_;
};

class TextModel final : public HostImpl<ITextModel> {
public:
    TextModel(Boss& boss, LayoutModel& model, StoryModel& story)
        : HostImpl(boss), model_(model), story_(story) {}
    int32 TotalLength() override {
        if (hostsdk::HostCallFails("ITextModel::TotalLength")) return 0;
        return Length(story_);
    }
    int32 GetPrimaryStoryThreadSpan() override {
        if (hostsdk::HostCallFails("ITextModel::GetPrimaryStoryThreadSpan")) return 0;
        // The whole story counts as the primary thread, so this equals TotalLength.
        return Length(story_);
    }
    IPMUnknown* QueryStrand(ClassID strandID, PMIID interfaceID) override {
        if (hostsdk::HostCallFails("ITextModel::QueryStrand")) return nullptr;
        // Only the owned-item strand is served, and it lives on the story boss itself.
        if (strandID != kOwnedItemStrandID || interfaceID != IOwnedItemStrand::kDefaultIID) {
            return nullptr;
        }
        return OwnerBoss().QueryInterface(interfaceID);
    }
    ITextLayoutObject* QueryTextLayoutObject(int32 index) override {
        if (hostsdk::HostCallFails("ITextModel::QueryTextLayoutObject")) return nullptr;
        // Valid indexes run from 0 to the length minus one, the final character included.
        if (index < 0 || index >= Length(story_)) return nullptr;
        // A passing object: it lives while the caller holds it.
        BossRef object(
            Boss::Create("text layout object", kTextLayoutObjectBoss, OwnerBoss().GetDataBase()));
        auto& db = static_cast<DataBase&>(*OwnerBoss().GetDataBase());
        object->Add<TextLayoutObject>(ITextLayoutObject::kDefaultIID, story_, index);
        object->Add<TextRecomposer>(ITextRecomposer::kDefaultIID, model_, story_);
        object->Add<FrameLookup>(IFrameLookup::kDefaultIID, db);
        return static_cast<ITextLayoutObject*>(
            object->QueryInterface(ITextLayoutObject::kDefaultIID));
    }
    const char16_t* GetChunk(int32 index, int32& length) override {
        // The length is cleared first, so every refusal leaves it at 0.
        length = 0;
        if (hostsdk::HostCallFails("ITextModel::GetChunk")) return nullptr;
        if (index < 0 || index >= Length(story_)) return nullptr;
        // The chunk is the whole rest of the story: with 12 units and index 4 it is 8 units
        // starting at index 4. The pointer stays valid only until the story's text changes.
        length = Length(story_) - index;
        return story_.units.data() + index;
    }

private:
    LayoutModel& model_;
    StoryModel& story_;
};

class OwnedItemStrand final : public HostImpl<IOwnedItemStrand> {
public:
    OwnedItemStrand(Boss& boss, const StoryModel& story) : HostImpl(boss), story_(story) {}
    void CollectOwnedItems(int32 start, int32 end, OwnedItemDataList& items) override {
        if (hostsdk::HostCallFails("IOwnedItemStrand::CollectOwnedItems")) return;
        // Every anchored item stands at the start of the story.
        if (start > 0 || end <= 0) return;
        for (const LayoutNode* holder : story_.anchored) {
            items.push_back(OwnedItemData{0, holder->Uid(), holder->classID});
        }
    }

private:
    const StoryModel& story_;
};

class FrameListComposer final : public HostImpl<IFrameListComposer> {
public:
    FrameListComposer(Boss& boss, LayoutModel& model, StoryModel& story)
        : HostImpl(boss), model_(model), story_(story) {}
    bool16 RecomposeFrames() override {
        if (hostsdk::HostCallFails("IFrameListComposer::RecomposeFrames")) return 0;
        // Read before recomposing, so the answer says whether there was damage to repair.
        const bool16 damaged = story_.damagedFrameIndex != -1;
        model_.Recompose(story_);
        return damaged;
    }

private:
    LayoutModel& model_;
    StoryModel& story_;
};

// This host lays out horizontal text without frame grids.
class FrameListThreadOptions final : public HostImpl<IFrameListThreadOptions> {
public:
    using HostImpl::HostImpl;
    bool16 IsVertical() override {
        if (hostsdk::HostCallFails("IFrameListThreadOptions::IsVertical")) return 0;
        return 0;
    }
    bool16 HasFrameGrid() override {
        if (hostsdk::HostCallFails("IFrameListThreadOptions::HasFrameGrid")) return 0;
        return 0;
    }
};

class StoryLockState final : public HostImpl<IStoryLockState> {
public:
    StoryLockState(Boss& boss, const StoryModel& story) : HostImpl(boss), story_(story) {}
    bool16 IsLocked(int32) override {
        if (hostsdk::HostCallFails("IStoryLockState::IsLocked")) return 0;
        return story_.locked;
    }
    bool16 IsInUse(int32) override {
        if (hostsdk::HostCallFails("IStoryLockState::IsInUse")) return 0;
        // No story is ever reported in use.
        return 0;
    }

private:
    const StoryModel& story_;
};

class FrameList final : public HostImpl<IFrameList> {
public:
    FrameList(Boss& boss, const StoryModel& story) : HostImpl(boss), story_(story) {}
    int32 GetFirstDamagedFrameIndex() override {
        if (hostsdk::HostCallFails("IFrameList::GetFirstDamagedFrameIndex")) return -1;
        // -1 when the story's frames are up to date.
        return story_.damagedFrameIndex;
    }
    int32 GetFrameCount() override {
        if (hostsdk::HostCallFails("IFrameList::GetFrameCount")) return 0;
        // Counts frame items, the columns, not the multi-column items.
        return static_cast<int32>(story_.frameItems.size());
    }
    IFrameItem* QueryNthFrame(int32 index) override {
        if (hostsdk::HostCallFails("IFrameList::QueryNthFrame")) return nullptr;
        if (index < 0 || static_cast<size_t>(index) >= story_.frameItems.size()) return nullptr;
        return static_cast<IFrameItem*>(
            story_.frameItems[static_cast<size_t>(index)]->boss->QueryInterface(
                IFrameItem::kDefaultIID));
    }
    int32 GetFrameIndex(UID frameItem) override {
        if (hostsdk::HostCallFails("IFrameList::GetFrameIndex")) return -1;
        for (size_t i = 0; i < story_.frameItems.size(); ++i) {
            if (story_.frameItems[i]->Uid() == frameItem) return static_cast<int32>(i);
        }
        return -1;
    }

private:
    const StoryModel& story_;
};

class MultiColumnItem final : public HostImpl<IMultiColumnItem> {
public:
    MultiColumnItem(Boss& boss, LayoutModel& model, LayoutNode& node)
        : HostImpl(boss), model_(model), node_(node) {}
    IFrameList* QueryFrameList() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::QueryFrameList")) return nullptr;
        // Null once the story was removed.
        return QueryStory<IFrameList>(node_.story);
    }
    bool16 Update() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::Update")) return 0;
        // Reads the damage before recomposing, as FrameListComposer does.
        const bool16 damaged = node_.story->damagedFrameIndex != -1;
        model_.Recompose(*node_.story);
        return damaged;
    }
    ITextModel* QueryTextModel() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::QueryTextModel")) return nullptr;
        return QueryStory<ITextModel>(node_.story);
    }
    int32 TextSpan() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::TextSpan")) return 0;
        return node_.textSpan;
    }
    int32 TextStart() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::TextStart")) return 0;
        return node_.textStart;
    }
    UID GetStoryUID() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::GetStoryUID")) return kInvalidUID;
        return node_.story->Uid();
    }
    UID GetFrameItemUID(int32 which) override {
        if (hostsdk::HostCallFails("IMultiColumnItem::GetFrameItemUID")) return kInvalidUID;
        // 0 names the first column; any other value names the last.
        return which == 0 ? node_.children.front()->Uid() : node_.children.back()->Uid();
    }
    bool16 IsFirstOfThread() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::IsFirstOfThread")) return 0;
        const auto& frames = node_.story->frames;
        // Compares this node's address with the front of the story's thread.
        return !frames.empty() && frames.front() == &node_;
    }
    bool16 IsLastOfThread() override {
        if (hostsdk::HostCallFails("IMultiColumnItem::IsLastOfThread")) return 0;
        const auto& frames = node_.story->frames;
        return !frames.empty() && frames.back() == &node_;
    }

private:
    LayoutModel& model_;
    LayoutNode& node_;
};

class ColumnSettings final : public HostImpl<IColumnSettings> {
public:
    ColumnSettings(Boss& boss, LayoutModel& model, LayoutNode& node)
        : HostImpl(boss), model_(model), node_(node) {}
    int32 GetColumnCount() override {
        if (hostsdk::HostCallFails("IColumnSettings::GetColumnCount")) return 0;
        // The column count is the number of frame items under the multi-column item.
        return static_cast<int32>(node_.children.size());
    }
    void SetColumnCount(int32 columns) override {
        if (hostsdk::HostCallFails("IColumnSettings::SetColumnCount")) return;
        // Removed nodes are skipped, and SetColumns's result is dropped: a refused count leaves
        // the columns unchanged without telling the caller.
        if (!node_.removed) model_.SetColumns(node_, columns);
    }

private:
    LayoutModel& model_;
    LayoutNode& node_;
};

class FrameItem final : public HostImpl<IFrameItem> {
public:
    FrameItem(Boss& boss, const LayoutNode& node) : HostImpl(boss), node_(node) {}
    UID GetStoryUID() override {
        if (hostsdk::HostCallFails("IFrameItem::GetStoryUID")) return kInvalidUID;
        return node_.story->Uid();
    }
    int32 TextStart() override {
        if (hostsdk::HostCallFails("IFrameItem::TextStart")) return 0;
        return node_.textStart;
    }
    int32 TextSpan() override {
        if (hostsdk::HostCallFails("IFrameItem::TextSpan")) return 0;
        return node_.textSpan;
    }
    IPMUnknown* QueryLayoutObject() override {
        if (hostsdk::HostCallFails("IFrameItem::QueryLayoutObject")) return nullptr;
        // The frame item's own boss serves as its layout object.
        return OwnerBoss().QueryInterface(kIPMUnknownIID);
    }

private:
    const LayoutNode& node_;
};

}  // namespace

void AddStoryInterfaces(LayoutModel& model, StoryModel& story) {
    story.boss->Add<TextModel>(ITextModel::kDefaultIID, model, story);
    story.boss->Add<OwnedItemStrand>(IOwnedItemStrand::kDefaultIID, story);
    story.boss->Add<FrameList>(IFrameList::kDefaultIID, story);
    story.boss->Add<FrameListComposer>(IFrameListComposer::kDefaultIID, model, story);
    story.boss->Add<FrameListThreadOptions>(IFrameListThreadOptions::kDefaultIID);
    story.boss->Add<StoryLockState>(IStoryLockState::kDefaultIID, story);
}

void AddTextFrameInterfaces(LayoutModel& model, LayoutNode& node) {
    // Frame items are told apart by the class ID kept on the node.
    if (node.classID == kFrameItemBoss) {
        node.boss->Add<FrameItem>(IFrameItem::kDefaultIID, node);
        return;
    }
    node.boss->Add<MultiColumnItem>(IMultiColumnItem::kDefaultIID, model, node);
    node.boss->Add<ColumnSettings>(IColumnSettings::kDefaultIID, model, node);
}

}  // namespace sim
