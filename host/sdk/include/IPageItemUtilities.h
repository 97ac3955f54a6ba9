#pragma once
// Utilities that test, make and change page items, reached through UtilsBoss::QueryUtils.
#include "ILayoutUtilities.h"
#include "UIDList.h"

class HOSTSDK_API ITextFrameTestUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2C38;
    // True for a graphic frame that holds text.
    virtual bool16 IsTextFrame(const UIDRef& item) = 0;
};

class HOSTSDK_API IRectangleFrameUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2C39;
    // A new empty frame under the parent (a spread layer), or UIDRef() when none was made. The
    // bounds are in the record's space (0 the pasteboard, 2 the parent's coordinates), the record's
    // matrix applied after. The frame kind and the defaults flag are accepted for the host's
    // signature.
    virtual UIDRef CreateRectangleFrame(const UIDRef& parent, const PMRect& bounds, int32 frameKind,
                                        int32 applyDefaults, const TransformRecord& space) = 0;
};

class HOSTSDK_API ITextFrameUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xCA16;
    // Makes a text frame of one column showing a new, empty story under the parent (a spread
    // layer), its box given on the pasteboard, its columns of the class given (the frame-item
    // class 0x227); newFrame receives it. This host lays out horizontal text only. The defaults,
    // grid and plain-frame values are accepted for the host's signature.
    virtual ErrorCode CreateTextFrame(const UIDRef& parent, UIDRef& newFrame,
                                      const PMRect& pasteboardBounds, int32 applyDefaults,
                                      int32 horizontal, int32 frameGrid, int16 plainFrame,
                                      ClassID columnClass) = 0;
};

// How text flows around a page item: 0 it does not, 1 it jumps over the item's band, 2 it goes on
// in the next frame, 3 around the item's bounding box, 4 to 6 around a contour (6 one the user
// drew).
class HOSTSDK_API ITextWrapUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x3734;
    virtual int32 GetWrapMode(const UIDRef& item) = 0;
    // The side and options are accepted for the host's signature.
    virtual ErrorCode SetWrapMode(const UIDList& items, int32 mode, int32 side, int32 options) = 0;
};
