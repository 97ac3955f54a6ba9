// The text-frame snippet's linked stories: a new frame, beside the frame or in a new document,
// whose story is kept a copy of the frame's story.
#include "IGraphicFrameData.h"
#include "ILinkManager.h"
#include "ISnipRunParameterUtilities.h"
#include "IStoryLinkUtils.h"
#include "ITextUtilities.h"
#include "InterfacePtr.h"
#include "K2Vector.h"
#include "SnipRunLog.h"
#include "UtilsBoss.h"
#include "snippets/NewFramePlaces.h"
#include "snippets/SDKLayoutHelper.h"
#include "snippets/SnpManipulateTextFrame.h"

namespace {

enum LinkChoice : int32 { kInternalLink = 0, kExternalLink = 1 };

const PMRect kExternalFrameBounds(10, 10, 100, 100);

// A text frame on the first spread of a new document shown in a layout window.
UIDRef FrameInNewDocument(SDKLayoutHelper& layout) {
    const UIDRef document =
        layout.CreateDocument(2, kSnippetPageWidth, kSnippetPageHeight, 1, 1, 0);
    layout.OpenLayoutWindow(document);
    UIDRef layer = UIDRef::gNull;
    if (!FirstSpreadLayer(layout, document, layer)) return UIDRef::gNull;
    return layout.CreateTextFrame(layer, kExternalFrameBounds, 0, 0, nullptr, 1);
}

// A text frame of the same size to the right of the frame, on its layer.
UIDRef FrameBeside(SDKLayoutHelper& layout, const UIDRef& graphicFrame) {
    PMRect box;
    UIDRef layer = UIDRef::gNull;
    if (!PlaceBeside(graphicFrame, box, layer)) return UIDRef::gNull;
    return layout.CreateTextFrame(layer, box, 0, 0, nullptr, 1);
}

// The story the frame shows, as the text utility names it.
UIDRef StoryOf(ITextUtils* text, const UIDRef& graphicFrame) {
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    const UID story = text ? text->GetStoryOfFrame(frameData.get()) : kInvalidUID;
    return UIDRef(graphicFrame.GetDataBase(), story);
}

}  // namespace

ErrorCode SnpManipulateTextFrame::CreateLinkedStory(const UIDRef& graphicFrame) {
    int32 choice = 0;
    {
        const K2Vector<PMString> choices{PMString("kCreateInternalLink", 0),
                                         PMString("kCreateExternalLink", 0)};
        InterfacePtr<ISnipRunParameterUtilities> ask(
            UtilsBoss::QueryUtils<ISnipRunParameterUtilities>());
        if (!ask) return kFailure;
        choice = ask->GetChoice(PMString("Create internal or external link?", 0), choices, 0);
        if (ask->WasDialogCancelled()) return kFailure;
    }
    SDKLayoutHelper layout;
    UIDRef made = UIDRef::gNull;
    if (choice == kExternalLink) {
        made = FrameInNewDocument(layout);
    } else if (choice == kInternalLink) {
        made = FrameBeside(layout, graphicFrame);
    } else {
        return kFailure;
    }
    if (!made.GetDataBase()) return kFailure;
    UIDRef source, copy;
    {
        InterfacePtr<ITextUtils> text(UtilsBoss::QueryUtils<ITextUtils>());
        source = StoryOf(text.get(), graphicFrame);
        copy = StoryOf(text.get(), made);
    }
    InterfacePtr<IStoryLinkUtils> links(UtilsBoss::QueryUtils<IStoryLinkUtils>());
    if (!links || !links->CanLinkStories(source, copy)) return kFailure;
    UID linkUID = kInvalidUID;
    if (links->LinkStories(source, copy, linkUID) != kSuccess) return kFailure;
    IDataBase* db = made.GetDataBase();
    InterfacePtr<ILinkManager> manager(db, db->GetRootUID(), UseDefaultIID());
    InterfacePtr<ILink> link(manager ? manager->QueryLinkByUID(linkUID) : nullptr);
    if (!link) return kFailure;
    if (links->IsInternalLink(link.get())) {
        LogSnippetMessage("An internal link is created!");
    } else if (links->IsExternalLink(link.get())) {
        LogSnippetMessage("An external link is created!");
    }
    return kSuccess;
}
