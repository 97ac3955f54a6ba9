// The text-frame snippet's operations on threaded frames: the frames before and after a frame, a
// new frame threaded after one, deleting a frame and cutting a thread.
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IGraphicFrameData.h"
#include "IHierarchy.h"
#include "IPageItemUtilities.h"
#include "ITextModel.h"
#include "ITextUtilities.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "SnipRunLog.h"
#include "UtilsBoss.h"
#include "snippets/BossClassNames.h"
#include "snippets/NewFramePlaces.h"
#include "snippets/SDKLayoutHelper.h"
#include "snippets/SnpManipulateTextFrame.h"
#include "snippets/TextFrameContent.h"

namespace {

// Host command classes created through CmdUtils::CreateCommand below.
constexpr ClassID kLinkTextFramesCmdClass = 0x213;
constexpr ClassID kUnlinkTextFrameCmdClass = 0x214;
constexpr ClassID kDeleteCmdClass = 0xF02;
// Commands of one operation form one sequence, named by where the host declares sequences.
const char* const kSequenceName = "CmdUtils.h:241";

// Converted to std::string so the log's %s can take it.
std::string FrameClassName(const UIDRef& graphicFrame) {
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    return GetBossClassName(GetClass(frameData.get())).GetPlatformString(-1);
}

// True when the frame's story refuses linking, or cannot be asked.
bool StoryRefusesLinking(IDataBase* db, UID graphicFrame) {
    InterfacePtr<IMultiColumnItem> content = QueryTextContent(UIDRef(db, graphicFrame));
    InterfacePtr<ITextModel> story(content ? content->QueryTextModel() : nullptr);
    InterfacePtr<IStoryLockState> lock(story, UseDefaultIID());
    // Refused when the story has no lock state, is locked, or is in use; missing content or a
    // missing story leaves lock null, which also refuses.
    return !lock || lock->IsLocked(1) == 1 || lock->IsInUse(1) == 1;
}

// The frame after (step 1) or before (step -1) the frame in its thread.
UIDRef NeighbourFrame(SnpManipulateTextFrame& operations, const UIDRef& graphicFrame, int32 step) {
    InterfacePtr<IMultiColumnItem> content = QueryTextContent(graphicFrame);
    if (!content) return UIDRef::gNull;
    InterfacePtr<IFrameList> frameList(content->QueryFrameList());
    if (!frameList) return UIDRef::gNull;
    // The previous frame owns the column before the frame's first, the next the one after its last.
    const int32 index = frameList->GetFrameIndex(content->GetFrameItemUID(step < 0 ? 0 : 1));
    // A column missing from its own story's list has no neighbours to name.
    if (index < 0) return UIDRef::gNull;
    // Example: with 4 frames, next from index 3 and previous from index 0 both give null.
    if (step < 0 ? index == 0 : index == frameList->GetFrameCount() - 1) return UIDRef::gNull;
    InterfacePtr<IFrameItem> neighbour(frameList->QueryNthFrame(index + step));
    if (!neighbour) return UIDRef::gNull;
    // Mode 1 returns the owning graphic frame without following a redirect.
    return operations.FindOwningGraphicFrame(neighbour.get(), 1);
}

// A text frame of the frame's size, columns and thread settings, 10 points to its right on its
// layer; UIDRef::gNull as soon as the frame lacks what that takes.
UIDRef NewFrameToTheRight(const UIDRef& graphicFrame) {
    PMRect right;
    UIDRef layer = UIDRef::gNull;
    // PlaceBeside gives both the box and the layer; without them no frame is made.
    if (!PlaceBeside(graphicFrame, right, layer)) return UIDRef::gNull;
    IDataBase* db = graphicFrame.GetDataBase();
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    const UID contentUID = frameData ? frameData->GetMultiColumnItemUID() : kInvalidUID;
    InterfacePtr<IColumnSettings> columns(db, contentUID, UseDefaultIID());
    if (!columns) return UIDRef::gNull;
    const int32 columnCount = columns->GetColumnCount();
    InterfacePtr<IMultiColumnItem> content(columns, UseDefaultIID());
    InterfacePtr<IFrameList> frameList(content ? content->QueryFrameList() : nullptr);
    InterfacePtr<IFrameListThreadOptions> thread(frameList, UseDefaultIID());
    if (!thread) return UIDRef::gNull;
    const bool16 vertical = thread->IsVertical();
    // The last CreateTextFrame argument is 1 when the source has no frame grid and 0 when it has
    // one.
    const int16 plainFrame = thread->HasFrameGrid() == 0 ? 1 : 0;
    SDKLayoutHelper layout;
    return layout.CreateTextFrame(layer, right, columnCount, vertical, nullptr, plainFrame);
}

// Threads the second frame after the first, the second story's text moved to the end of the
// first story beforehand; the host's error code.
ErrorCode ThreadFrames(IDataBase* db, UID firstFrame, UID secondFrame) {
    // Fails with kFailure when either frame has no text content or no story.
    InterfacePtr<IMultiColumnItem> first = QueryTextContent(UIDRef(db, firstFrame));
    InterfacePtr<ITextModel> firstStory(first ? first->QueryTextModel() : nullptr);
    if (!firstStory) return kFailure;
    InterfacePtr<IMultiColumnItem> second = QueryTextContent(UIDRef(db, secondFrame));
    InterfacePtr<ITextModel> secondStory(second ? second->QueryTextModel() : nullptr);
    if (!secondStory) return kFailure;
    // A story of length 1 holds only its final character, so there is no text to move.
    if (secondStory->TotalLength() >= 2) {
        InterfacePtr<ICommand> moveText;
        {
            InterfacePtr<ITextUtils> utils(UtilsBoss::QueryUtils<ITextUtils>());
            if (utils) {
                moveText.reset(utils->QueryMoveStoryTextCommand(GetUIDRef(secondStory.get()),
                                                                GetUIDRef(firstStory.get()), 0));
            }
        }
        if (!moveText) return kFailure;
        const ErrorCode moved = CmdUtils::ProcessCommand(moveText.get());
        // A failed move stops before linking and passes the move's code back.
        if (moved != kSuccess) return moved;
    }
    InterfacePtr<ICommand> link(CmdUtils::CreateCommand(kLinkTextFramesCmdClass));
    if (!link) return kFailure;
    UIDList items(db);
    // The link command gets the multi-column items, first then second, not the graphic frames.
    items.Append(GetUID(first.get()));
    items.Append(GetUID(second.get()));
    link->SetItemList(items);
    return CmdUtils::ProcessCommand(link.get());
}

}  // namespace

// Logs the frame, then every frame before it walking backwards, then every frame after it walking
// forwards. Returns kFailure only when the reference has no database or is not a graphic frame.
ErrorCode SnpManipulateTextFrame::InspectLinkedTextFrames(const UIDRef& graphicFrame) {
    if (!graphicFrame.GetDataBase()) return kFailure;
    if (!InterfacePtr<IGraphicFrameData>(graphicFrame, UseDefaultIID())) return kFailure;
    LogSnippetMessage("graphicFrameUID=0x%x, graphicFrameClass=%s", graphicFrame.GetUID(),
                      FrameClassName(graphicFrame).c_str());
    UIDRef previous = GetPreviousFrame(graphicFrame);
    if (previous == UIDRef::gNull) LogSnippetMessage("no preceeding frames");
    // Each step asks for the frame before the one just logged, until none is left.
    for (; previous != UIDRef::gNull; previous = GetPreviousFrame(previous)) {
        LogSnippetMessage("previousGraphicFrameUID=0x%x, previousGraphicFrameClass=%s",
                          previous.GetUID(), FrameClassName(previous).c_str());
    }
    UIDRef next = GetNextFrame(graphicFrame);
    if (next == UIDRef::gNull) LogSnippetMessage("no succeeding frames");
    for (; next != UIDRef::gNull; next = GetNextFrame(next)) {
        LogSnippetMessage("nextGraphicFrameUID=0x%x, nextGraphicFrameClass=%s", next.GetUID(),
                          FrameClassName(next).c_str());
    }
    return kSuccess;
}

UIDRef SnpManipulateTextFrame::GetPreviousFrame(const UIDRef& graphicFrame) {
    return NeighbourFrame(*this, graphicFrame, -1);
}

UIDRef SnpManipulateTextFrame::GetNextFrame(const UIDRef& graphicFrame) {
    return NeighbourFrame(*this, graphicFrame, 1);
}

// Climbs parent by parent from the item until one carries graphic-frame data; null when the chain
// ends or a parent lacks a hierarchy.
UIDRef SnpManipulateTextFrame::FindOwningGraphicFrame(IPMUnknown* const& item, int32 mode) {
    InterfacePtr<IHierarchy> hierarchy(item, UseDefaultIID());
    if (!hierarchy) return UIDRef::gNull;
    IDataBase* db = GetDataBase(hierarchy.get());
    UIDRef frame = UIDRef::gNull;
    // Each pass reads the current hierarchy's parent; a parent with frame data ends the loop.
    while (frame == UIDRef::gNull) {
        const UID parent = hierarchy->GetParentUID();
        if (parent == kInvalidUID) return UIDRef::gNull;
        InterfacePtr<IGraphicFrameData> frameData(db, parent, UseDefaultIID());
        if (frameData) {
            frame = GetUIDRef(frameData.get());
        } else {
            hierarchy = InterfacePtr<IHierarchy>(db, parent, UseDefaultIID());
            if (!hierarchy) return UIDRef::gNull;
        }
    }
    // Any mode but 1 swaps a redirecting frame for the item it redirects to.
    if (mode != 1) {
        InterfacePtr<IGraphicFrameRedirect> redirect(frame, UseDefaultIID());
        if (redirect) frame = UIDRef(frame.GetDataBase(), redirect->GetRedirectedItem());
    }
    return frame;
}

UIDRef SnpManipulateTextFrame::CreateAndLinkTextFrame(const UIDRef& graphicFrame) {
    // Making and linking run inside one command sequence; a failure at any step sets the global
    // error code while the sequence is still open.
    CmdUtils::SequencePtr sequence(PMString(kSequenceName, 0));
    UIDRef result = UIDRef::gNull;
    const UIDRef made = NewFrameToTheRight(graphicFrame);
    // Short-circuits: linking is only tried on a frame that was made and that CanLinkTextFrames
    // accepts.
    if (made != UIDRef::gNull &&
        CanLinkTextFrames(graphicFrame.GetDataBase(), graphicFrame.GetUID(), made.GetUID()) &&
        LinkTextFrames(graphicFrame.GetDataBase(), graphicFrame.GetUID(), made.GetUID()) ==
            kSuccess) {
        result = made;
    }
    if (result == UIDRef::gNull) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    return result;
}

bool16 SnpManipulateTextFrame::CanLinkTextFrames(IDataBase* db, const UID& firstFrame,
                                                 const UID& secondFrame) {
    if (!db) return 0;
    // Either story being locked, in use or unreachable blocks the link.
    if (StoryRefusesLinking(db, firstFrame) || StoryRefusesLinking(db, secondFrame)) return 0;
    InterfacePtr<IMultiColumnItem> first = QueryTextContent(UIDRef(db, firstFrame));
    InterfacePtr<IMultiColumnItem> second = QueryTextContent(UIDRef(db, secondFrame));
    InterfacePtr<ITextModel> secondStory(second ? second->QueryTextModel() : nullptr);
    if (!first || !secondStory) return 0;
    // An empty second story, length 1, can always be linked, and the thread-position checks below
    // are skipped.
    if (secondStory->TotalLength() == 1) return 1;
    InterfacePtr<IFrameList> firstList(first->QueryFrameList());
    InterfacePtr<IFrameList> secondList(second->QueryFrameList());
    if (!firstList || !secondList) return 0;
    // Otherwise the first frame must end its thread and the second must begin its own, so threads
    // join end to start.
    return first->IsLastOfThread() && second->IsFirstOfThread();
}

ErrorCode SnpManipulateTextFrame::LinkTextFrames(IDataBase* db, const UID& firstFrame,
                                                 const UID& secondFrame) {
    // Opens its own sequence, nested inside CreateAndLinkTextFrame's when called from there.
    CmdUtils::SequencePtr sequence(PMString(kSequenceName, 0));
    const ErrorCode status = ThreadFrames(db, firstFrame, secondFrame);
    // Failures go to the global error code as well as the return value.
    if (status != kSuccess) ErrorUtils::PMSetGlobalErrorCode(status);
    return status;
}

ErrorCode SnpManipulateTextFrame::DeleteTextFrame(const UIDRef& graphicFrame) {
    {
        InterfacePtr<ITextFrameTestUtils> utils(UtilsBoss::QueryUtils<ITextFrameTestUtils>());
        // Only a text frame is deleted; anything else fails without a command.
        if (!utils || !utils->IsTextFrame(graphicFrame)) return kFailure;
    }
    InterfacePtr<ICommand> remove(CmdUtils::CreateCommand(kDeleteCmdClass));
    if (!remove) return kFailure;
    // The delete command takes the graphic frame itself.
    remove->SetItemList(UIDList(graphicFrame));
    return CmdUtils::ProcessCommand(remove.get());
}

bool16 SnpManipulateTextFrame::CanUnlinkTextFrame(const UIDRef& graphicFrame) {
    InterfacePtr<IMultiColumnItem> content = QueryTextContent(graphicFrame);
    if (!content) return 0;
    InterfacePtr<IFrameList> frameList(content->QueryFrameList());
    if (!frameList) return 0;
    // A frame that is not last in its thread has a following link to cut.
    return content->IsLastOfThread() ? 0 : 1;
}

ErrorCode SnpManipulateTextFrame::UnlinkTextFrame(const UIDRef& graphicFrame) {
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    // Unlink works on the multi-column item; without frame data the UID is kInvalidUID, and the
    // command is still sent.
    const UID content = frameData ? frameData->GetMultiColumnItemUID() : kInvalidUID;
    InterfacePtr<ICommand> unlink(CmdUtils::CreateCommand(kUnlinkTextFrameCmdClass));
    if (!unlink) return kFailure;
    unlink->SetItemList(UIDList(UIDRef(graphicFrame.GetDataBase(), content)));
    return CmdUtils::ProcessCommand(unlink.get());
}
