/*
 * Reads single values from the document's XMP metadata through the host's metadata iterator and
 * writes five of them, title to source application, as escaped XML elements of the record. Each
 * entry of kInfoElements gives the element's tags and the namespace, path and iteration options of
 * the property it holds.
 */
#include "preview/DocumentInfo.h"

#include <exempi/xmpconsts.h>

#include "IMetaDataAccess.h"
#include "InterfacePtr.h"
#include "preview/Responder.h"
#include "preview/XMLEscaping.h"

namespace {

struct InfoElement {
    const char* startTag;
    const char* endTag;
    const char* nameSpace;
    const char* path;
    int32 options;
};

// Written in this order; a property with no value still gives its start and end tags.
constexpr InfoElement kInfoElements[] = {
    {"<Title>\n", "\n</Title>\n", NS_DC, "dc:title", kMetaDataIterateJustChildren},
    {"<Topic>\n", "\n</Topic>\n", NS_DC, "dc:subject", kMetaDataIterateJustChildren},
    {"<Author>\n", "\n</Author>\n", NS_DC, "dc:creator", kMetaDataIterateJustChildren},
    {"<SearchDescription>\n", "\n</SearchDescription>\n", NS_DC, "dc:description",
     kMetaDataIterateJustChildren},
    {"<SourceApplication>\n", "\n</SourceApplication>\n", NS_XAP, "xmp:CreatorTool",
     kMetaDataIterateJustLeafNodes},
};

}  // namespace

PMString GetMetadataProperty(IDocument* document, const PMString& nameSpace, const PMString& path,
                             int32& options) {
    if (!document) return PMString();
    InterfacePtr<IMetaDataAccess> metadata(document, UseDefaultIID());
    if (!metadata) return PMString();
    // Either name missing means the iterator walks all the metadata and options is not passed.
    const bool wholeMetadata = nameSpace.IsEmpty() || path.IsEmpty();
    InterfacePtr<IMetaDataIterator> iterator(
        wholeMetadata ? metadata->CreateIterator()
                      : metadata->CreateIterator(nameSpace, path, options));
    if (!iterator) return PMString();

    PMString result;
    PMString nodeNamespace, nodePath, nodeValue;
    int32 nodeOptions = 0;
    // No node at all leaves the result empty.
    if (!iterator->Next(nodeNamespace, nodePath, nodeValue, nodeOptions)) return result;
    result = nodeValue;
    while (iterator->Next(nodeNamespace, nodePath, nodeValue, nodeOptions)) {
        result = nodeValue;
        // A named property gives its second node at most.
        if (!wholeMetadata) break;
    }
    return result;
}

std::string KAV5TOVResponder::WriteDocumentInfo(IDocument* document) {
    std::string info;
    for (const InfoElement& element : kInfoElements) {
        // A copy, because the options parameter is a non-const reference and the table is
        // constexpr.
        int32 options = element.options;
        const PMString value = GetMetadataProperty(document, PMString(element.nameSpace, 0),
                                                   PMString(element.path, 0), options);
        info += element.startTag;
        AppendEscapedXMLText(value, info);
        info += element.endTag;
    }
    return info;
}
