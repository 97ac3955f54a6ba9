#pragma once
// Reading one value of the document's XMP metadata.
#include "IDocument.h"
#include "PMString.h"

// The value of the first node the property's iteration yields, replaced by the second node's
// when there is one; with an empty namespace or path, the value of the last node of the whole
// metadata. Empty when there is nothing to read.
PMString GetMetadataProperty(IDocument* document, const PMString& nameSpace, const PMString& path,
                             int32& options);
