#pragma once
// Layers: the document's layers, and each spread's part of them that holds its page items.
#include "IDocument.h"

class HOSTSDK_API IDocumentLayer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x302;
    virtual PMString GetName() = 0;
};

class HOSTSDK_API IDocumentLayerList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x301;
    virtual int32 GetLayerCount() = 0;
    // The layer (counted), or null.
    virtual IPMUnknown* QueryNthLayer(int32 index) = 0;
};

class HOSTSDK_API ILayerUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x30C;
    // The layer new page items of the document go to (counted), or null.
    virtual IDocumentLayer* QueryActiveLayer(IDocument* document) = 0;
};

class HOSTSDK_API ISpread : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x502;
    // The spread's layer for the document layer (counted), or null: its page items when guides is
    // 0; this host keeps no guide layers.
    virtual IPMUnknown* QueryLayer(IDocumentLayer* layer, bool16 guides) = 0;
};
