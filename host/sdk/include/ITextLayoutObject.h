#pragma once
// What lays out one character of a story: the frame that shows it.
#include "IPMUnknown.h"
#include "StandInIDs.h"

class HOSTSDK_API ITextLayoutObject : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kTextLayoutObjectIID;
    // True when the layout is out of date and wants recomposing first.
    virtual bool16 IsDamaged() = 0;
    // The frame item that shows the character; 0 when no frame shows it.
    virtual UID GetFrameUID() = 0;
};

class HOSTSDK_API ITextRecomposer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x28f;
    virtual void Recompose() = 0;
};

class HOSTSDK_API IFrameLookup : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x191;
    // The frame item's interface, counted, or null.
    virtual IPMUnknown* QueryFrame(UID frameItem) = 0;
};
