#pragma once
// The selection of the front window: page items, or a stretch of a story's text.
#include "TextRange.h"
#include "UIDList.h"

// What a selection test asks for.
enum SelectionKind : int32 {
    kPageItemSelection = 0,
    kTextSelection = 1,
    kAnySelection = 2,
};

class HOSTSDK_API ISelectionManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x182;
    // Whether something of the kind is selected. The target is accepted for the host's signature:
    // this host's selection is one whole.
    virtual bool16 SelectionExists(IPMUnknown* target, int32 kind) = 0;
    // Drops the selection; the target as above.
    virtual void DeselectAll(IPMUnknown* target) = 0;
};

// On the selection's object.
class HOSTSDK_API ITextSelectionSuite : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x1D30F;
    // Selects the range of the story in place of the selection; true when it did. The scroll
    // value and the further range are accepted for the host's signature.
    virtual bool16 SetTextSelection(const UIDRef& story, const RangeData& range,
                                    int32 scrollIntoView, const RangeData* further) = 0;
};

// On the selection's object.
class HOSTSDK_API ILayoutSelectionSuite : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x180;
    // Mode 0 replaces the selection with the items (the only mode this host offers); true when
    // it did. The scroll value is accepted for the host's signature.
    virtual bool16 SelectPageItems(const UIDList& items, int32 mode, int32 scrollIntoView) = 0;
};

// How far the next text command reaches (on the selection's object).
class HOSTSDK_API ISelectionScope : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x1912;
    static constexpr int32 kWholeStory = 0x40000000;
    virtual void SetScope(int32 scope) = 0;
};

class HOSTSDK_API ITextRangeSelectionUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x16104;
    // Selects the range of the story, as ITextSelectionSuite does.
    virtual void SelectTextRange(const UIDRef& story, const RangeData& range,
                                 int32 scrollIntoView) = 0;
};
