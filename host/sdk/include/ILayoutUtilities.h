#pragma once
// Layout utilities reached through UtilsBoss::QueryUtils.
#include "IDocument.h"
#include "PMRect.h"
#include "UIDRef.h"

class IHierarchy;

class HOSTSDK_API IOwningPageUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x832;
    // The page whose box holds the item's centre (a page owns itself); 0 when none does. The
    // second argument is accepted for the host's signature.
    virtual UID GetOwningPageUID(IHierarchy* item, int32 form) = 0;
};

// The space of coordinates a value is given in.
inline constexpr int32 kPasteboardSpace = 0;
inline constexpr int32 kParentSpace = 2;

struct TransformRecord {
    int32 space = kPasteboardSpace;
    PMMatrix matrix;  // applied after
};

class HOSTSDK_API ISpreadBoundsUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2C5A;
    // The box around the spread's pages. The third argument is accepted for the host's
    // signature.
    virtual PMRect GetSpreadBounds(const UIDRef& spread, const TransformRecord& transform,
                                   int32 form) = 0;
};

class HOSTSDK_API IActiveDocumentUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x1D03E;
    // The document of the active context, uncounted, or null.
    virtual IDocument* GetActiveContextDocument() = 0;
};
