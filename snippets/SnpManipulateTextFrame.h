#pragma once
// The text-frame sample snippet's operations on the text frame the user selected: inspecting its
// make-up, threading, settings and selection; the preview reads a frame's text through it too.
#include "IMultiColumnItem.h"
#include "K2Memory.h"
#include "TextRange.h"
#include "UIDRef.h"
#include "WideString.h"

class IDataBase;
class ISelectionManager;
class ITextModel;

class SnpManipulateTextFrame : public K2Allocated {
public:
    virtual ~SnpManipulateTextFrame() = default;

    // The text a frame shows (FrameText.cpp): the stretch of the story the frame shows, without
    // the story's final character; the empty range when it shows nothing.
    PageLayout::TextRange GetTextRangeOfFrame(IMultiColumnItem* multiColumnItem);
    WideString GetTextInFrame(IMultiColumnItem* multiColumnItem);

    // Make-up reports (TextFrameMakeUp.cpp): each logs what it finds; 0 once it logged its last
    // line, 1 otherwise.
    ErrorCode InspectTextFrame(const UIDRef& graphicFrame);
    ErrorCode InspectFrameList(const UIDRef& graphicFrame);
    ErrorCode InspectTextInFrame(const UIDRef& graphicFrame);

    // Threaded frames (LinkedTextFrames.cpp).
    ErrorCode InspectLinkedTextFrames(const UIDRef& graphicFrame);
    // The frame before or after the frame in its thread, or UIDRef::gNull.
    UIDRef GetPreviousFrame(const UIDRef& graphicFrame);
    UIDRef GetNextFrame(const UIDRef& graphicFrame);
    // The graphic frame above the item in the layout hierarchy; with a mode other than 1, the
    // item a redirecting frame stands in for.
    UIDRef FindOwningGraphicFrame(IPMUnknown* const& item, int32 mode);
    // A new frame to the right of the frame, threaded after it; UIDRef::gNull (and the global
    // error code 1) when it could not be made and threaded.
    UIDRef CreateAndLinkTextFrame(const UIDRef& graphicFrame);
    bool16 CanLinkTextFrames(IDataBase* db, const UID& firstFrame, const UID& secondFrame);
    ErrorCode LinkTextFrames(IDataBase* db, const UID& firstFrame, const UID& secondFrame);
    ErrorCode DeleteTextFrame(const UIDRef& graphicFrame);
    // True when a frame follows this one in its thread.
    bool16 CanUnlinkTextFrame(const UIDRef& graphicFrame);
    ErrorCode UnlinkTextFrame(const UIDRef& graphicFrame);

    // Settings (TextFrameSettings.cpp).
    ErrorCode IncrementNumberOfColumns(const UIDRef& graphicFrame);
    ErrorCode IncrementTextInset(const UIDRef& graphicFrame, const PMReal& increment);
    ErrorCode ChangeTextWrapMode(const UIDRef& graphicFrame, int32 mode);

    // Selection (TextSelection.cpp) and linked stories (LinkedStories.cpp).
    ErrorCode SelectTextInFrame(const UIDRef& graphicFrame, ISelectionManager* selection);
    ErrorCode SelectFrameDisplayingTextIndex(const UIDRef& graphicFrame,
                                             ISelectionManager* selection);
    ErrorCode CreateLinkedStory(const UIDRef& graphicFrame);
    PageLayout::TextRange GetTextRangeOfGraphicFrame(const UIDRef& graphicFrame);
    // The layout object of the frame that shows the index (held for the caller), or null.
    IPMUnknown* QueryFrameDisplayingTextIndex(ITextModel* story, int32 index);
};
