/*
 * Registers two session utilities that work on the session's current selection: one hands out the
 * selection object and lets callers query any of its interfaces, the other selects a range of a
 * story's text. Both are bound to the Selection returned when AddSelectionUtilities runs.
 */
#include "selection/SelectionUtilities.h"

#include "FaultInjection.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "Session.h"

namespace sim {
namespace {

class SelectionUtils final : public HostImpl<ISelectionUtils> {
public:
    SelectionUtils(Boss& boss, Selection& selection) : HostImpl(boss), selection_(selection) {}
    IPMUnknown* QueryActiveSelection() override {
        if (hostsdk::HostCallFails("ISelectionUtils::QueryActiveSelection")) return nullptr;
        // The active selection is handed out as the selection object's base interface.
        return selection_.Object().QueryInterface(kIPMUnknownIID);
    }
    IPMUnknown* QuerySelectionInterface(PMIID interfaceID, IPMUnknown* selection) override {
        if (hostsdk::HostCallFails("ISelectionUtils::QuerySelectionInterface")) return nullptr;
        // Works on whatever object is passed in, not only the selection; a null object gives null.
        return selection ? selection->QueryInterface(interfaceID) : nullptr;
    }

private:
    Selection& selection_;
};

class TextRangeSelectionUtils final : public HostImpl<ITextRangeSelectionUtils> {
public:
    TextRangeSelectionUtils(Boss& boss, Selection& selection)
        : HostImpl(boss), selection_(selection) {}
    void SelectTextRange(const UIDRef& story, const RangeData& range, int32) override {
        if (hostsdk::HostCallFails("ITextRangeSelectionUtils::SelectTextRange")) return;
        // The accepted or refused result is dropped, so an invalid range leaves the selection
        // unchanged and the caller cannot tell.
        selection_.SelectText(story, range);
    }

private:
    Selection& selection_;
};

}  // namespace

void AddSelectionUtilities(Session& session) {
    session.Utils().Add<SelectionUtils>(ISelectionUtils::kDefaultIID, session.CurrentSelection());
    session.Utils().Add<TextRangeSelectionUtils>(ITextRangeSelectionUtils::kDefaultIID,
                                                 session.CurrentSelection());
}

}  // namespace sim
