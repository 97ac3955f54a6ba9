// The default set-up of what a runner's context requirement asks for: a document in front, and
// for the requirements that ask for a selection, a frame on it with its text selected.
#include "IDocumentCommands.h"
#include "ILayoutUtilities.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISnipRunContext.h"
#include "ITextModel.h"
#include "ITextUtilities.h"
#include "InterfacePtr.h"
#include "SnpRunnable.h"
#include "UtilsBoss.h"
#include "snippets/NewFramePlaces.h"
#include "snippets/SDKLayoutHelper.h"

namespace {

// Values below kFrontDocument are always satisfied; kWholeStorySelected and kTableSelected both
// build on the text frame kTextFrameWithCaret asks for.
enum ContextRequirement : int32 {
    kFrontDocument = 2,
    kLayoutSelection = 3,
    kTextFrameWithCaret = 4,
    kWholeStorySelected = 5,
    kTableSelected = 6,
};

// The frame placed on the layer by both the rectangle set-up and the text set-up.
const PMRect kFrameBounds(0, 0, 100, 100);
// The table the default set-up asks for: 4 rows of 2 columns, 10 by 40 points a cell.
constexpr int32 kTableRows = 4;
constexpr int32 kTableColumns = 2;
constexpr PMReal kTableRowHeight = 10.0;
constexpr PMReal kTableColumnWidth = 40.0;
constexpr ClassID kTableCellClass = 0xB665;

// False for a null context; otherwise, whether the context answers the interface.
bool Offers(IPMUnknown* runContext, PMIID interfaceID) {
    return runContext && InterfacePtr<IPMUnknown>(runContext, interfaceID);
}

bool HasFrontDocument() {
    InterfacePtr<IActiveDocumentUtils> utils(UtilsBoss::QueryUtils<IActiveDocumentUtils>());
    return utils && utils->GetActiveContextDocument();
}

void SelectText(const UIDRef& story, const RangeData& range) {
    InterfacePtr<ITextRangeSelectionUtils> utils(UtilsBoss::QueryUtils<ITextRangeSelectionUtils>());
    if (utils) utils->SelectTextRange(story, range, 1);
}

// A text frame on the layer with the caret at its start; gives its story.
UIDRef TextFrameWithCaret(SDKLayoutHelper& layout, const UIDRef& layer) {
    UIDRef story = UIDRef::gNull;
    // The story's UIDRef comes back through the out-parameter.
    layout.CreateTextFrame(layer, kFrameBounds, 0, 0, &story, 1);
    SelectText(story, RangeData(0, 0, RangeData::kLeanForward));
    return story;
}

void SelectWholeStory(const UIDRef& story) {
    {
        // The selection-scope pointers sit in their own block so they are released before the text
        // is selected.
        InterfacePtr<ISelectionUtils> utils(UtilsBoss::QueryUtils<ISelectionUtils>());
        InterfacePtr<IPMUnknown> selection(utils ? utils->QueryActiveSelection() : nullptr);
        InterfacePtr<ISelectionScope> scope(
            utils ? static_cast<ISelectionScope*>(utils->QuerySelectionInterface(
                        ISelectionScope::kDefaultIID, selection.get()))
                  : nullptr);
        if (scope) scope->SetScope(ISelectionScope::kWholeStory);
    }
    InterfacePtr<ITextModel> model(story, UseDefaultIID());
    if (!model) return;
    const int32 length = model->TotalLength();
    // Example: a story of length 5 selects from 0 to 4; a length of 1 holds only the story's final
    // character, so nothing is selected.
    if (length >= 2) SelectText(story, RangeData(0, length - 1, RangeData::kLeanForward));
}

void InsertTable(const UIDRef& story) {
    InterfacePtr<ITextModel> model(story, UseDefaultIID());
    if (!model) return;
    InterfacePtr<ITableUtils> utils(UtilsBoss::QueryUtils<ITableUtils>());
    UID table = kInvalidUID;
    if (utils) {
        utils->InsertTable(model.get(), 0, 0, kTableRows, kTableColumns, kTableRowHeight,
                           kTableColumnWidth, kTableCellClass, 1, &table);
    }
}

}  // namespace

// Returns at once when the context already meets the requirement. Otherwise it opens a new
// document in a layout window and adds what the requirement asks for on the first spread's layer.
ErrorCode SnpRunnable::SetupContext(IPMUnknown* runContext) {
    const int32 requirement = GetContextRequirement();
    // The unsigned cast also sends negative requirements to kFailure.
    if (static_cast<uint32>(requirement) > kHighestKnownContextRequirement) return kFailure;
    const bool satisfied =
        requirement < kFrontDocument || (requirement == kFrontDocument && HasFrontDocument()) ||
        (requirement == kLayoutSelection &&
         Offers(runContext, ISelectedLayoutItems::kDefaultIID)) ||
        ((requirement == kTextFrameWithCaret || requirement == kWholeStorySelected) &&
         Offers(runContext, ITextSelectionTarget::kDefaultIID)) ||
        (requirement == kTableSelected && Offers(runContext, ITableSelectionTarget::kDefaultIID));
    if (satisfied) return kSuccess;
    SDKLayoutHelper layout;
    const UIDRef document =
        layout.CreateDocument(0, kSnippetPageWidth, kSnippetPageHeight, 1, 1, 0);
    layout.OpenLayoutWindow(document);
    UIDRef layer = UIDRef::gNull;
    // A front document needs nothing more; without a layer, the new document alone is the result,
    // still reported as success.
    if (requirement == kFrontDocument || !FirstSpreadLayer(layout, document, layer)) {
        return kSuccess;
    }
    if (requirement == kLayoutSelection) {
        layout.CreateRectangleFrame(layer, kFrameBounds);
        return kSuccess;
    }
    // Caret, whole story and table all start from a text frame with the caret at its start.
    const UIDRef story = TextFrameWithCaret(layout, layer);
    if (requirement == kWholeStorySelected) SelectWholeStory(story);
    if (requirement == kTableSelected) InsertTable(story);
    return kSuccess;
}
