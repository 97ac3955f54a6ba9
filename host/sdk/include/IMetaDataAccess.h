#pragma once
// A document's XMP metadata as the host offers it: properties by namespace URI and path,
// iteration over the property tree, and saving and loading all of it through a stream.
#include "HostIDs.h"
#include "IPMStream.h"
#include "PMString.h"

// The XMP toolkit's iteration options.
inline constexpr int32 kMetaDataIterateJustChildren = 0x100;
inline constexpr int32 kMetaDataIterateJustLeafNodes = 0x200;

// Walks the nodes of a property tree, one per call of Next.
class HOSTSDK_API IMetaDataIterator : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kMetaDataIteratorIID;
    // Gives the next node; false when there is none.
    virtual bool Next(PMString& nameSpace, PMString& path, PMString& value, int32& options) = 0;
};

class HOSTSDK_API IMetaDataAccess : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kMetaDataAccessIID;

    // registeredPrefix receives the prefix the namespace ends up with; it may be the same string
    // as suggestedPrefix.
    virtual bool RegisterNamespace(const PMString& nameSpace, const PMString& suggestedPrefix,
                                   PMString& registeredPrefix) = 0;
    virtual bool PropertyExists(const PMString& nameSpace, const PMString& path) = 0;
    virtual bool RemoveProperty(const PMString& nameSpace, const PMString& path) = 0;
    virtual bool SetProperty(const PMString& nameSpace, const PMString& path, const PMString& value,
                             int32 options) = 0;

    // Writes all metadata as one serialised packet; false when it did not fit the stream. The
    // four options are the host's serialisation settings.
    virtual bool SaveToStream(IPMStream* stream, int32& option1, int32& option2, int32& option3,
                              int32& option4) = 0;
    // Replaces all metadata by a complete save read from the stream; anything else is refused
    // (false) and the metadata stay as they were. length -1: up to the end of the stream.
    virtual bool LoadFromStream(IPMStream* stream, int32 length) = 0;

    // Counted; null when the host cannot iterate.
    virtual IMetaDataIterator* CreateIterator(const PMString& nameSpace, const PMString& path,
                                              int32& options) = 0;
    virtual IMetaDataIterator* CreateIterator() = 0;
};
