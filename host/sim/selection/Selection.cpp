/*
 * Keeps one selection, either page items or a range of a story's text, and exposes it to plug-ins
 * through four interface implementations on one object, each forwarding to the owning Selection.
 * The select calls validate first and only then clear and store, so a rejected request leaves the
 * previous selection as it was. Page items are stored as given and filtered on each read, so items
 * that stop being page items after selection drop out of PageItems.
 */
#include "selection/Selection.h"

#include "FaultInjection.h"
#include "ISelectionManager.h"
#include "StandInIDs.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

// Wrapper that accepts null: an ID with no layout node counts as not a page item.
bool IsPageItem(const LayoutNode* node) { return node && sim::IsPageItem(*node); }

class SelectionManager final : public HostImpl<ISelectionManager> {
public:
    SelectionManager(Boss& boss, Selection& selection) : HostImpl(boss), selection_(selection) {}
    // The first argument is ignored, and any kind other than page items or text asks whether
    // anything is selected; when the call is made to fail it reports no selection.
    bool16 SelectionExists(IPMUnknown*, int32 kind) override {
        if (hostsdk::HostCallFails("ISelectionManager::SelectionExists")) return 0;
        const bool items = selection_.PageItems().Length() > 0;
        const bool text = selection_.HasText();
        switch (kind) {
            case kPageItemSelection:
                return items;
            case kTextSelection:
                return text;
            default:
                return items || text;
        }
    }
    void DeselectAll(IPMUnknown*) override {
        if (hostsdk::HostCallFails("ISelectionManager::DeselectAll")) return;
        selection_.Clear();
    }

private:
    Selection& selection_;
};

class TextSelectionSuite final : public HostImpl<ITextSelectionSuite> {
public:
    TextSelectionSuite(Boss& boss, Selection& selection) : HostImpl(boss), selection_(selection) {}
    // Returns whether the range was accepted; when the call is made to fail, nothing is selected.
    bool16 SetTextSelection(const UIDRef& story, const RangeData& range, int32,
                            const RangeData*) override {
        if (hostsdk::HostCallFails("ITextSelectionSuite::SetTextSelection")) return 0;
        return selection_.SelectText(story, range);
    }

private:
    Selection& selection_;
};

class LayoutSelectionSuite final : public HostImpl<ILayoutSelectionSuite> {
public:
    LayoutSelectionSuite(Boss& boss, Selection& selection)
        : HostImpl(boss), selection_(selection) {}
    bool16 SelectPageItems(const UIDList& items, int32 mode, int32) override {
        if (hostsdk::HostCallFails("ILayoutSelectionSuite::SelectPageItems")) return 0;
        // Any mode other than 0 is refused without touching the selection.
        return mode == 0 && selection_.SelectPageItems(items);
    }

private:
    Selection& selection_;
};

class SelectionScope final : public HostImpl<ISelectionScope> {
public:
    SelectionScope(Boss& boss, Selection& selection) : HostImpl(boss), selection_(selection) {}
    void SetScope(int32 scope) override {
        if (hostsdk::HostCallFails("ISelectionScope::SetScope")) return;
        selection_.SetScope(scope);
    }

private:
    Selection& selection_;
};

}  // namespace

// Each added interface holds a reference to this Selection rather than a copy of its state, so
// every query reads the current selection.
Selection::Selection() : object_(Boss::Create("selection", kSelectionBoss)) {
    object_->Add<SelectionManager>(ISelectionManager::kDefaultIID, *this);
    object_->Add<TextSelectionSuite>(ITextSelectionSuite::kDefaultIID, *this);
    object_->Add<LayoutSelectionSuite>(ILayoutSelectionSuite::kDefaultIID, *this);
    object_->Add<SelectionScope>(ISelectionScope::kDefaultIID, *this);
}

bool Selection::SelectPageItems(const UIDList& items) {
    LayoutModel* model = LayoutOf(items.GetDataBase());
    // A list whose database has no layout and an empty list are both refused, and one item that is
    // not a page item rejects the whole list, all before anything is cleared.
    if (!model || items.Length() == 0) return false;
    for (int32 i = 0; i < items.Length(); ++i) {
        if (!IsPageItem(model->Node(items.At(i)))) return false;
    }
    // Clear also resets the scope, so every new selection starts at scope 0.
    Clear();
    items_ = items;
    return true;
}

bool Selection::SelectText(const UIDRef& story, const RangeData& range) {
    const StoryModel* found = StoryOf(story);
    // For a story of 10 units, 3..10 and 10..10 pass, while 5..3 and 3..11 are refused.
    if (!found || range.Start() < 0 || range.Start() > range.End() ||
        range.End() > static_cast<int32>(found->units.size())) {
        return false;
    }
    Clear();
    text_ = story;
    range_ = range;
    return true;
}

void Selection::Clear() {
    items_ = UIDList();
    text_ = UIDRef();
    range_ = RangeData();
    scope_ = 0;
}

// Rebuilt on each call against the current layout; if the database has no layout, the list comes
// back empty but keeps the database.
UIDList Selection::PageItems() const {
    UIDList live(items_.GetDataBase());
    LayoutModel* model = LayoutOf(items_.GetDataBase());
    for (int32 i = 0; model && i < items_.Length(); ++i) {
        if (IsPageItem(model->Node(items_.At(i)))) live.Append(items_.At(i));
    }
    return live;
}

}  // namespace sim
