// The text-frame snippet's make-up reports: a frame's make-up, its story's frame list and its
// text, written to the snippet log.
#include "IGraphicFrameData.h"
#include "IHierarchy.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "SnipRunLog.h"
#include "snippets/BossClassNames.h"
#include "snippets/SnpManipulateTextFrame.h"
#include "snippets/TextFrameContent.h"

namespace {

// Looks up the object's boss class and returns the class's registered name as a platform string
// for the log.
std::string ClassNameOf(IPMUnknown* object) {
    return GetBossClassName(GetClass(object)).GetPlatformString(-1);
}

}  // namespace

ErrorCode SnpManipulateTextFrame::InspectTextFrame(const UIDRef& graphicFrame) {
    IDataBase* db = graphicFrame.GetDataBase();
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    // The frame's UID and class are logged before any check, so even a frame that fails later
    // leaves this line.
    LogSnippetMessage("graphicFrameUID=0x%x, graphicFrameClass=%s", graphicFrame.GetUID(),
                      frameData ? ClassNameOf(frameData.get()).c_str() : "none");
    if (!db) return kFailure;
    InterfacePtr<IHierarchy> hierarchy(graphicFrame, UseDefaultIID());
    // The frame must have exactly one child, the item holding its columns; any other count fails.
    if (!hierarchy || hierarchy->GetChildCount() != 1) return kFailure;
    InterfacePtr<IHierarchy> content(hierarchy->QueryChild(0));
    InterfacePtr<IMultiColumnItem> multiColumnItem(content, UseDefaultIID());
    InterfacePtr<IColumnSettings> columns(content, UseDefaultIID());
    // That child must carry both the multi-column item and the column settings interfaces.
    if (!multiColumnItem || !columns) return kFailure;
    // Two counts are logged side by side: the setting read from IColumnSettings and the number of
    // child frames actually under the item.
    LogSnippetMessage(
        "multiColumnItemUID=0x%x, multiColumnItemClass=%s, numberOfColumns=%d, "
        "numberOfTextFrameColumns:%d",
        GetUID(content.get()), ClassNameOf(content.get()).c_str(), columns->GetColumnCount(),
        content->GetChildCount());
    const UID story = multiColumnItem->GetStoryUID();
    LogSnippetMessage("frameItemIndex, frameItemUID, frameItemClass");
    // Children without IFrameItem are skipped without ending the loop.
    for (int32 i = 0; i < content->GetChildCount(); ++i) {
        InterfacePtr<IHierarchy> column(content->QueryChild(i));
        InterfacePtr<IFrameItem> frameItem(column, UseDefaultIID());
        if (!frameItem) continue;
        // Unlike a missing IFrameItem, a frame of another story ends the listing at that point.
        if (frameItem->GetStoryUID() != story) break;
        LogSnippetMessage("%d, 0x%x, %s", i, GetUID(frameItem.get()),
                          ClassNameOf(frameItem.get()).c_str());
    }
    // The story comes from the UID the multi-column item gave, so an early break in the loop does
    // not affect this lookup.
    InterfacePtr<ITextModel> model(db, story, UseDefaultIID());
    if (!model) return kFailure;
    LogSnippetMessage("storyUID=0x%x, storyClass=%s", GetUID(model.get()),
                      ClassNameOf(model.get()).c_str());
    return kSuccess;
}

ErrorCode SnpManipulateTextFrame::InspectFrameList(const UIDRef& graphicFrame) {
    IDataBase* db = graphicFrame.GetDataBase();
    if (!db) return kFailure;
    InterfacePtr<IMultiColumnItem> multiColumnItem = QueryTextContent(graphicFrame);
    if (!multiColumnItem) return kFailure;
    InterfacePtr<IFrameList> frameList(multiColumnItem->QueryFrameList());
    if (!frameList) return kFailure;
    // Any index other than -1 triggers a recomposition before TextStart and TextSpan are read, so
    // the logged values follow the composed state.
    if (frameList->GetFirstDamagedFrameIndex() != -1) {
        InterfacePtr<IFrameListComposer> composer(frameList, UseDefaultIID());
        if (!composer) return kFailure;
        composer->RecomposeFrames();
    }
    LogSnippetMessage(
        "#, frameItemUID, frameItemClass, start, span, multiColumnItemUID, multiColumnItemClass, "
        "graphicFrameUID, splineClass");
    // Each frame is walked up two hierarchy levels, from column to multi-column item to graphic
    // frame, so each row shows which frame shows that part of the story.
    for (int32 i = 0; i < frameList->GetFrameCount(); ++i) {
        InterfacePtr<IFrameItem> frameItem(frameList->QueryNthFrame(i));
        // The first broken link ends the listing, but the story line below is still written.
        if (!frameItem) break;
        InterfacePtr<IHierarchy> columnHierarchy(frameItem, UseDefaultIID());
        if (!columnHierarchy) break;
        InterfacePtr<IMultiColumnItem> owner(db, columnHierarchy->GetParentUID(), UseDefaultIID());
        InterfacePtr<IHierarchy> ownerHierarchy(owner, UseDefaultIID());
        if (!ownerHierarchy) break;
        InterfacePtr<IGraphicFrameData> frame(db, ownerHierarchy->GetParentUID(), UseDefaultIID());
        if (!frame) break;
        LogSnippetMessage("%d, 0x%x, %s, %d, %d, 0x%x, %s, 0x%x, %s", i, GetUID(frameItem.get()),
                          ClassNameOf(frameItem.get()).c_str(), frameItem->TextStart(),
                          frameItem->TextSpan(), GetUID(owner.get()),
                          ClassNameOf(owner.get()).c_str(), GetUID(frame.get()),
                          ClassNameOf(frame.get()).c_str());
    }
    InterfacePtr<ITextModel> model(db, multiColumnItem->GetStoryUID(), UseDefaultIID());
    if (!model) return kFailure;
    // Thread span and total length are logged together so they can be compared with the frames'
    // spans above.
    const int32 threadSpan = model->GetPrimaryStoryThreadSpan();
    const int32 totalLength = model->TotalLength();
    LogSnippetMessage("storyUID=0x%x, storyClass=%s, primaryStoryThreadSpan=%d, totalLength=%d",
                      GetUID(model.get()), ClassNameOf(model.get()).c_str(), threadSpan,
                      totalLength);
    return kSuccess;
}

ErrorCode SnpManipulateTextFrame::InspectTextInFrame(const UIDRef& graphicFrame) {
    // Only the database is checked here; QueryTextContent returns null for a frame without text
    // content, and that fails below.
    if (!graphicFrame.GetDataBase()) return kFailure;
    InterfacePtr<IMultiColumnItem> multiColumnItem = QueryTextContent(graphicFrame);
    if (!multiColumnItem) return kFailure;
    // The text GetTextInFrame gives for the multi-column item is written as one log message.
    const PMString text(GetTextInFrame(multiColumnItem.get()));
    LogSnippetMessage("%s", text.GetPlatformString(-1).c_str());
    return kSuccess;
}
