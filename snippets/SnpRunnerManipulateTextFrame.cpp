/*
 * Runs the text-frame sample snippet. Run finds the single selected text frame, asks the user to
 * pick an entry of kOperationNames, and dispatches that index through RunOperation to the matching
 * SnpManipulateTextFrame method. kOperationNames is indexed by the Operation enum, so both must
 * keep the same order and length. Some operations need more than the frame: unlinking can fall
 * back to the previous frame, the wrap mode asks a second question, and the two selection
 * operations take the host context's selection manager from the run context. Each early exit in
 * Run returns kFailure.
 */
#include "snippets/SnpRunnerManipulateTextFrame.h"

#include "IPageItemUtilities.h"
#include "ISelectionManager.h"
#include "ISnipRunContext.h"
#include "ISnipRunParameterUtilities.h"
#include "InterfacePtr.h"
#include "K2Vector.h"
#include "SnipRunLog.h"
#include "UtilsBoss.h"
#include "snippets/SnippetLocale.h"
#include "snippets/SnpManipulateTextFrame.h"

namespace {

// The requirement for which the default set-up makes a frame and selects it.
constexpr int32 kLayoutSelectionRequirement = 3;
// Points added to each of the inset's left, top, right and bottom edges by the increment
// operation.
constexpr PMReal kInsetIncrement = 4.0;

// Values run from 0 to 12 in the order of kOperationNames; kOperationCount, 13, sizes that array
// and bounds the user's choice.
enum Operation : uint32 {
    kInspectTextFrame,
    kInspectFrameList,
    kInspectTextInFrame,
    kCreateAndLinkTextFrame,
    kDeleteTextFrame,
    kUnlinkTextFrame,
    kInspectLinkedTextFrames,
    kIncrementNumberOfColumns,
    kIncrementTextInset,
    kChangeTextWrapMode,
    kSelectTextInFrame,
    kSelectFrameDisplayingTextIndex,
    kCreateLinkedStory,
    kOperationCount
};

// Entry i must name Operation i, because Run logs kOperationNames[choice] and then casts the same
// choice to Operation.
const char* const kOperationNames[kOperationCount] = {
    "Inspect text frame",         "Inspect frame list",
    "Inspect text in frame",      "Create and link text frame",
    "Delete text frame",          "Unlink text frame",
    "Inspect linked text frames", "Increment number of columns",
    "Increment text inset",       "Change text wrap mode",
    "Select text in frame",       "Select frame displaying TextIndex",
    "Create linked story"};

// Shown to the user in this order; entry 0, kNone, has no slot in kWrapModes and ends up as mode
// 0.
const char* const kWrapModeNames[] = {"kNone", "kBand", "kNextFrame", "kBoundingBox",
                                      "kManualContour"};
// The modes of the list's entries after the first, kNone.
constexpr int32 kWrapModes[] = {1, 2, 3, 6};

// Builds the dialog's choice list with one PMString per name, keeping the index order of names.
K2Vector<PMString> Choices(const char* const* names, size_t count) {
    K2Vector<PMString> choices;
    for (size_t i = 0; i < count; ++i) choices.push_back(PMString(names[i], 0));
    return choices;
}

// The one page item selected in the context when it is a text frame, or UIDRef::gNull.
UIDRef SelectedTextFrame(ISelectedLayoutItems& selected) {
    const int32 scope = 1;
    const int32 filter = 0;
    const UIDList items = selected.GetSelectedItems(scope, filter);
    // Zero items and several items both give gNull, so CanRun is true only with exactly one item
    // selected.
    if (items.Length() != 1) return UIDRef::gNull;
    const UIDRef item = items.GetRef(0);
    InterfacePtr<ITextFrameTestUtils> test(UtilsBoss::QueryUtils<ITextFrameTestUtils>());
    // A missing test utility counts as "not a text frame".
    return test && test->IsTextFrame(item) ? item : UIDRef::gNull;
}

// The selection of the host context the panel runs the snippet in; not counted.
ISelectionManager* ContextSelection(IPMUnknown* runContext) {
    InterfacePtr<ISnipRunContext> context(runContext, UseDefaultIID());
    IActiveContext* active = context ? context->GetActiveContext() : nullptr;
    const PMIID selectionID = ISelectionManager::kDefaultIID;
    return active ? static_cast<ISelectionManager*>(active->GetContextSelection(selectionID))
                  : nullptr;
}

// Cuts the thread after the frame, or, when nothing follows it, in front of it.
ErrorCode Unlink(SnpManipulateTextFrame& operations, const UIDRef& frame) {
    // When the frame itself cannot be unlinked, its previous frame is unlinked instead; without a
    // previous frame, or when that one refuses too, the result is kFailure.
    if (operations.CanUnlinkTextFrame(frame)) return operations.UnlinkTextFrame(frame);
    const UIDRef previous = operations.GetPreviousFrame(frame);
    if (previous == UIDRef::gNull || !operations.CanUnlinkTextFrame(previous)) return kFailure;
    return operations.UnlinkTextFrame(previous);
}

ErrorCode ChangeWrapMode(SnpManipulateTextFrame& operations, const UIDRef& frame) {
    InterfacePtr<ISnipRunParameterUtilities> ask(
        UtilsBoss::QueryUtils<ISnipRunParameterUtilities>());
    if (!ask) return kFailure;
    const K2Vector<PMString> choices = Choices(kWrapModeNames, std::size(kWrapModeNames));
    // The unsigned subtraction sends the kNone entry 0 and a negative answer to huge values, which
    // the bound check turns into mode 0; entry 2, kNextFrame, gives index 1 and so kWrapModes[1].
    const uint32 entry =
        static_cast<uint32>(ask->GetChoice(PMString("IStandOff::mode?", 0), choices, 0)) - 1;
    const int32 mode = entry < std::size(kWrapModes) ? kWrapModes[entry] : 0;
    // Cancel is checked once the mode is worked out, and a cancelled dialog never reaches
    // ChangeTextWrapMode.
    if (ask->WasDialogCancelled()) return kFailure;
    // ChangeTextWrapMode returns kFailure when the frame already has the chosen mode.
    return operations.ChangeTextWrapMode(frame, mode);
}

ErrorCode RunOperation(Operation operation, SnpManipulateTextFrame& operations, const UIDRef& frame,
                       IPMUnknown* runContext) {
    switch (operation) {
        case kInspectTextFrame:
            return operations.InspectTextFrame(frame);
        case kInspectFrameList:
            return operations.InspectFrameList(frame);
        case kInspectTextInFrame:
            return operations.InspectTextInFrame(frame);
        case kCreateAndLinkTextFrame:
            // CreateAndLinkTextFrame returns the new frame rather than a code, so gNull becomes
            // kFailure.
            return operations.CreateAndLinkTextFrame(frame) == UIDRef::gNull ? kFailure : kSuccess;
        case kDeleteTextFrame:
            return operations.DeleteTextFrame(frame);
        case kUnlinkTextFrame:
            return Unlink(operations, frame);
        case kInspectLinkedTextFrames:
            return operations.InspectLinkedTextFrames(frame);
        case kIncrementNumberOfColumns:
            return operations.IncrementNumberOfColumns(frame);
        case kIncrementTextInset:
            return operations.IncrementTextInset(frame, kInsetIncrement);
        case kChangeTextWrapMode:
            return ChangeWrapMode(operations, frame);
        case kSelectTextInFrame:
            // ContextSelection may return null; both selection operations answer a null selection
            // with kFailure.
            return operations.SelectTextInFrame(frame, ContextSelection(runContext));
        case kSelectFrameDisplayingTextIndex:
            return operations.SelectFrameDisplayingTextIndex(frame, ContextSelection(runContext));
        case kCreateLinkedStory:
            return operations.CreateLinkedStory(frame);
        // Not a real operation: it falls through to kFailure, and listing it lets the switch name
        // every enum value.
        case kOperationCount:
            break;
    }
    return kFailure;
}

}  // namespace

_SnpRunnerManipulateTextFrame::_SnpRunnerManipulateTextFrame()
    : SnpRunnable("ManipulateTextFrame") {
    fDescription = "manipulates text layout objects of various kinds";
    fPreconditions = "text frame selected";
    fCategories = "sdk_snippet, sdk_text";
}

_SnpRunnerManipulateTextFrame::~_SnpRunnerManipulateTextFrame() = default;

bool16 _SnpRunnerManipulateTextFrame::CanRun(IPMUnknown* runContext) {
    // The selected layout items are queried from the run context itself; without them CanRun is
    // false.
    InterfacePtr<ISelectedLayoutItems> selected(runContext, UseDefaultIID());
    return selected && SelectedTextFrame(*selected) != UIDRef::gNull;
}

ErrorCode _SnpRunnerManipulateTextFrame::Run(IPMUnknown* runContext) {
    SnpManipulateTextFrame operations;
    InterfacePtr<ISelectedLayoutItems> selected(runContext, UseDefaultIID());
    if (!selected) return kFailure;
    const UIDRef frame = SelectedTextFrame(*selected);
    if (frame == UIDRef::gNull) {
        LogSnippetMessage("Please select a text frame");
        return kFailure;
    }
    uint32 choice = 0;
    {
        InterfacePtr<ISnipRunParameterUtilities> ask(
            UtilsBoss::QueryUtils<ISnipRunParameterUtilities>());
        if (!ask) return kFailure;
        const K2Vector<PMString> choices = Choices(kOperationNames, kOperationCount);
        choice = static_cast<uint32>(ask->GetChoice(PMString("operation?", 0), choices, 0));
        if (ask->WasDialogCancelled()) return kFailure;
    }
    // Compared as unsigned, so that a negative index counts as too large.
    if (choice >= kOperationCount) {
        LogSnippetMessage("unrecognised choice");
        return kFailure;
    }
    // The picked name is logged before the operation runs, so the log shows which operation a
    // later message belongs to.
    LogSnippetMessage("%s", PMString(kOperationNames[choice], 0).GetPlatformString(-1).c_str());
    // The cast relies on choice having been checked against kOperationCount just above.
    return RunOperation(static_cast<Operation>(choice), operations, frame, runContext);
}

bool16 _SnpRunnerManipulateTextFrame::IsAvailable() { return SampleSnippetsAvailableInLocale(); }

int32 _SnpRunnerManipulateTextFrame::GetContextRequirement() { return kLayoutSelectionRequirement; }
