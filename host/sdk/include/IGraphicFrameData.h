#pragma once
#include "IPMUnknown.h"
#include "PMRect.h"

// A graphic frame: a text frame holds its text in one multi-column item.
class HOSTSDK_API IGraphicFrameData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x16CD;
    // 0 when the frame holds no text.
    virtual UID GetMultiColumnItemUID() = 0;
};

// A frame that stands in for another page item.
class HOSTSDK_API IGraphicFrameRedirect : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xB30B;
    virtual UID GetRedirectedItem() = 0;
};

// The space between a text frame's edges and its text (left, top, right, bottom, in points); also
// the data of the text-inset command (0x370E).
class HOSTSDK_API ITextInset : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x370C;
    virtual PMRect GetInsetRect() = 0;
    // The same inset on every side.
    virtual void SetInset(PMReal inset) = 0;
    virtual void SetInsetRect(const PMRect& inset) = 0;
};
