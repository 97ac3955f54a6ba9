#pragma once
#include "IPMUnknown.h"

// A graphic frame: a text frame holds its text in one multi-column item.
class HOSTSDK_API IGraphicFrameData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x16CD;
    // 0 when the frame holds no text.
    virtual UID GetMultiColumnItemUID() = 0;
};
