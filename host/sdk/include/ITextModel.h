#pragma once
#include "IPMUnknown.h"

class ITextLayoutObject;

// A story's text: its characters in UTF-16 units, followed by the story's final character.
class HOSTSDK_API ITextModel : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x202;
    // Every unit, the final character included (at least 1).
    virtual int32 TotalLength() = 0;
    // The span of the story's main text, its final character counted.
    virtual int32 GetPrimaryStoryThreadSpan() = 0;
    // The strand's interface, counted, or null.
    virtual IPMUnknown* QueryStrand(ClassID strandID, PMIID interfaceID) = 0;
    // What lays out the character at the index, counted, or null.
    virtual ITextLayoutObject* QueryTextLayoutObject(int32 index) = 0;
    // The units from the index to the end of the story; null when the index is outside it.
    virtual const char16_t* GetChunk(int32 index, int32& length) = 0;
};

inline constexpr ClassID kOwnedItemStrandID = 0x208;

// Whether a story may be changed by threading (on the story).
class HOSTSDK_API IStoryLockState : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2C50;
    // Locked by the document's user. The argument is accepted for the host's signature.
    virtual bool16 IsLocked(int32 inherited) = 0;
    // In use by another user of a shared document. The argument is accepted for the host's
    // signature.
    virtual bool16 IsInUse(int32 inherited) = 0;
};
