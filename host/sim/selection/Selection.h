#pragma once
// The selection of the front window, in one place: the page items or the stretch of a story's
// text that is selected, and the selection object plug-ins reach through the active context and
// the selection utilities.
#include "Boss.h"
#include "TextRange.h"
#include "UIDList.h"

namespace sim {

class Selection {
public:
    Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // The object answering the selection's interfaces (0x182, 0x1D30F, 0x180, 0x1912).
    Boss& Object() const { return *object_; }

    // False, with the selection as it was, unless every item is a page item of one open document.
    bool SelectPageItems(const UIDList& items);
    // False, with the selection as it was, unless the range lies in the story.
    bool SelectText(const UIDRef& story, const RangeData& range);
    void Clear();

    // The selected page items that still exist; empty for a text selection.
    UIDList PageItems() const;
    bool HasText() const { return text_.GetDataBase() != nullptr; }
    const UIDRef& TextStory() const { return text_; }
    const RangeData& TextRange() const { return range_; }
    // How far the next text command reaches (0 for the selection itself).
    int32 Scope() const { return scope_; }
    void SetScope(int32 scope) { scope_ = scope; }

private:
    BossRef object_;
    UIDList items_;
    UIDRef text_;
    RangeData range_;
    int32 scope_ = 0;
};

}  // namespace sim
