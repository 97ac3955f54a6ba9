// The text-frame snippet's selections: the text a frame shows, or the frame that shows a position
// of its story.
#include "IGraphicFrameData.h"
#include "IPageItemUtilities.h"
#include "ISelectionManager.h"
#include "ISnipRunParameterUtilities.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "UtilsBoss.h"
#include "snippets/FrameText.h"
#include "snippets/SDKLayoutHelper.h"
#include "snippets/SnpManipulateTextFrame.h"
#include "snippets/TextFrameContent.h"

namespace {

// A missing test utility makes every frame count as not a text frame, which fails both selection
// operations.
bool IsTextFrame(const UIDRef& graphicFrame) {
    InterfacePtr<ITextFrameTestUtils> utils(UtilsBoss::QueryUtils<ITextFrameTestUtils>());
    return utils && utils->IsTextFrame(graphicFrame);
}

// Drops what is selected before something else is.
void DropSelection(ISelectionManager* selection) {
    // The check uses kAnySelection, so a selection of any kind is dropped before the new one is
    // set.
    if (selection->SelectionExists(nullptr, kAnySelection)) selection->DeselectAll(nullptr);
}

}  // namespace

PageLayout::TextRange SnpManipulateTextFrame::GetTextRangeOfGraphicFrame(
    const UIDRef& graphicFrame) {
    InterfacePtr<IMultiColumnItem> multiColumnItem = QueryTextContent(graphicFrame);
    // A frame without text content gives an empty TextRange, which SelectTextInFrame then checks
    // with IsUsableTextRange.
    if (!multiColumnItem) return PageLayout::TextRange();
    return GetTextRangeOfFrame(multiColumnItem.get());
}

ErrorCode SnpManipulateTextFrame::SelectTextInFrame(const UIDRef& graphicFrame,
                                                    ISelectionManager* selection) {
    if (!IsTextFrame(graphicFrame) || !selection) return kFailure;
    InterfacePtr<ITextSelectionSuite> textSelection(selection, UseDefaultIID());
    if (!textSelection) return kFailure;
    const PageLayout::TextRange range = GetTextRangeOfGraphicFrame(graphicFrame);
    if (!IsUsableTextRange(range)) return kFailure;
    InterfacePtr<ITextModel> story(range.QueryModel());
    if (!story) return kFailure;
    // The story's UIDRef is rebuilt from the model's own database and UID, since SetTextSelection
    // takes a reference rather than the interface.
    const UIDRef storyRef(GetDataBase(story.get()), GetUID(story.get()));
    // The old selection is dropped only after every check has passed, so a failed call leaves it
    // as it was.
    DropSelection(selection);
    return textSelection->SetTextSelection(storyRef, range.GetRange(), 1, nullptr) ? kSuccess
                                                                                   : kFailure;
}

IPMUnknown* SnpManipulateTextFrame::QueryFrameDisplayingTextIndex(ITextModel* story, int32 index) {
    SnpTextModelHelper helper;
    // The helper maps the index to the frame item showing it; the returned layout object carries a
    // reference, which SelectFrameDisplayingTextIndex takes into an InterfacePtr.
    InterfacePtr<IFrameItem> frame(helper.QueryFrameAtTextIndex(story, index));
    return frame ? frame->QueryLayoutObject() : nullptr;
}

ErrorCode SnpManipulateTextFrame::SelectFrameDisplayingTextIndex(const UIDRef& graphicFrame,
                                                                 ISelectionManager* selection) {
    if (!IsTextFrame(graphicFrame) || !selection) return kFailure;
    InterfacePtr<ILayoutSelectionSuite> layoutSelection(selection, UseDefaultIID());
    if (!layoutSelection) return kFailure;
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    if (!graphicFrame.GetDataBase() || !frameData) return kFailure;
    SDKLayoutHelper layout;
    const UIDRef storyRef = layout.GetTextModelRef(frameData.get());
    if (!storyRef.GetDataBase()) return kFailure;
    InterfacePtr<ITextModel> story(storyRef, UseDefaultIID());
    if (!story) return kFailure;
    int32 index = 0;
    {
        InterfacePtr<ISnipRunParameterUtilities> ask(
            UtilsBoss::QueryUtils<ISnipRunParameterUtilities>());
        const int32 length = story->TotalLength();
        // An empty story has one position to show; nothing needs asking.
        if (length >= 2) {
            if (!ask) return kFailure;
            // Answers are bounded from 0 to length − 1; a story of length 19 gives 0 to 18, as the
            // end-to-end test shows.
            index = ask->GetInt(PMString("TextIndex", 0), 0, 0, length - 1);
            if (ask->WasDialogCancelled()) return kFailure;
        }
    }
    InterfacePtr<IPMUnknown> shown(QueryFrameDisplayingTextIndex(story.get(), index));
    if (!shown) return kFailure;
    // The shown layout object is walked up to its owning graphic frame, which is what the layout
    // selection then selects.
    const UIDRef frame = FindOwningGraphicFrame(shown.get(), 0);
    if (frame == UIDRef::gNull) return kFailure;
    DropSelection(selection);
    const int32 replace = 0;
    const int32 scroll = 2;
    return layoutSelection->SelectPageItems(UIDList(frame), replace, scroll) ? kSuccess : kFailure;
}
