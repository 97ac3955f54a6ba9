#pragma once
// A text frame's content: the multi-column item, its columns (frame items), the story's frame
// list and the column settings, and the command data that changes them.
#include "IPMUnknown.h"
#include "StandInIDs.h"

class IFrameItem;
class IFrameList;
class ITextModel;

class HOSTSDK_API IMultiColumnItem : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xCA12;
    virtual IFrameList* QueryFrameList() = 0;  // counted
    // Brings the story's frames up to date; the result tells whether anything changed.
    virtual bool16 Update() = 0;
    virtual ITextModel* QueryTextModel() = 0;  // counted
    // The characters the frame shows (its columns together) and where they start.
    virtual int32 TextSpan() = 0;
    virtual int32 TextStart() = 0;
    virtual UID GetStoryUID() = 0;
    // which 0: the first frame item of the frame, 1: the last.
    virtual UID GetFrameItemUID(int32 which) = 0;
    // Whether the frame is the first or the last of its story's thread.
    virtual bool16 IsFirstOfThread() = 0;
    virtual bool16 IsLastOfThread() = 0;
};

// One column of a text frame.
class HOSTSDK_API IFrameItem : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xCA13;
    virtual UID GetStoryUID() = 0;
    virtual int32 TextStart() = 0;
    virtual int32 TextSpan() = 0;
    // The page-layout object the frame stands for (counted): its hierarchy leads up to the text
    // frame.
    virtual IPMUnknown* QueryLayoutObject() = 0;
};

// The columns of every frame of a story, in thread order.
class HOSTSDK_API IFrameList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kFrameListIID;
    // The first frame whose content is out of date, -1 when every frame is up to date.
    virtual int32 GetFirstDamagedFrameIndex() = 0;
    virtual int32 GetFrameCount() = 0;
    virtual IFrameItem* QueryNthFrame(int32 index) = 0;  // counted
    // -1 when the frame item is not in the list.
    virtual int32 GetFrameIndex(UID frameItem) = 0;
};

class HOSTSDK_API IColumnSettings : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x256;
    virtual int32 GetColumnCount() = 0;
    // At least 1.
    virtual void SetColumnCount(int32 columns) = 0;
};

// Brings every frame of the story up to date (on the frame list's object).
class HOSTSDK_API IFrameListComposer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x241;
    // True when a frame changed.
    virtual bool16 RecomposeFrames() = 0;
};

// What every frame of a story's thread shares (on the frame list's object).
class HOSTSDK_API IFrameListThreadOptions : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x276;
    virtual bool16 IsVertical() = 0;
    virtual bool16 HasFrameGrid() = 0;
};

// The settings the text-column command (0x267) changes; -1 (-1.0) leaves a setting as it is.
class HOSTSDK_API ITextColumnData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2F0;
    virtual void SetNumberOfColumns(int32 columns) = 0;
    virtual void SetGutter(PMReal gutter) = 0;
    virtual void SetColumnWidthMode(int32 mode) = 0;
    virtual void SetFixedColumnWidth(const PMReal& width) = 0;
};
