#pragma once
#include "IPMUnknown.h"
#include "PMRect.h"

// An object's box in its own (inner) coordinates.
class HOSTSDK_API IGeometry : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x16c8;
    // The box around the inner bounds under the matrix.
    virtual PMRect GetBoundingBox(const PMMatrix& innerTo) = 0;
    virtual PMMatrix InnerToParentMatrix() = 0;
};
