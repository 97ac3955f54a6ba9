#pragma once
// New documents and the layout windows that show documents.
#include "ICommand.h"
#include "PMRect.h"

// The size of a page: width and height in units, each unit given in points.
struct PageSizeRecord {
    PMReal width = 0;
    PMReal height = 0;
    PMReal horizontalUnit = 1.0;
    PMReal verticalUnit = 1.0;
    int32 preset = 0;  // 0: a size of the user's own
};

class HOSTSDK_API INewDocUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x16309;
    // A new-document command (counted), or null. Its values are accepted for the host's
    // signature: this host makes one kind of document.
    virtual ICommand* QueryNewDocCommand(int32 mode, int32 reserved1, int32 reserved2) = 0;
};

// The new-document command's data. Once processed, the command's item list holds the document.
class HOSTSDK_API INewDocCmdData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xE16;
    // Accepted for the host's signature.
    virtual void SetCreateFlags(int32 flags) = 0;
    virtual void SetPageSize(const PageSizeRecord& size) = 0;
    // Wide pages put the longer side across.
    virtual void SetWide(bool16 wide) = 0;
    // Accepted for the host's signature: this host's documents keep no margins.
    virtual void SetMargins(PMReal left, PMReal top, PMReal right, PMReal bottom) = 0;
    virtual void SetNumberOfPages(int32 pages) = 0;
    virtual void SetPagesPerSpread(int32 pages) = 0;
    // Accepted for the host's signature.
    virtual void SetFacingPages(int32 facing) = 0;
};

// The data of the open-layout-window command (0x1D01C), whose item list names the document.
class HOSTSDK_API IOpenLayoutWinCmdData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x1D025;
    // The window the processed command opened (counted), or null.
    virtual IPMUnknown* QueryNewWindow() = 0;
};

class HOSTSDK_API IWindow : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x112;
    virtual PMString GetTitle() = 0;
};
