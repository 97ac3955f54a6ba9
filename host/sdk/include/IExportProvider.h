#pragma once
#include "IDFile.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IDocument;

// An export service: writes a document in one of its formats (the service 0x16303).
class HOSTSDK_API IExportProvider : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x16317;
    // May throw.
    virtual bool16 CanExportThisFormat(IDocument* document, IPMUnknown* selection,
                                       const PMString& formatName) = 0;
    // Writes the file; may throw.
    virtual ErrorCode ExportToFile(const IDFile& file, IDocument* document, IPMUnknown* selection,
                                   const PMString& formatName, int32 uiFlags) = 0;
};
