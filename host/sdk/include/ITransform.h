#pragma once
#include "IPMUnknown.h"
#include "PMRect.h"

// Where an object's inner coordinates lie on the pasteboard.
class HOSTSDK_API ITransform : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2c07;
    virtual PMMatrix InnerToPasteboardMatrix() = 0;
    // Moves a point given in the parent's coordinates onto the pasteboard.
    virtual void TransformParentPointToPasteboard(PMPoint& point) = 0;
};
