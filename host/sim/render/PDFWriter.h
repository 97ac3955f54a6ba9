#pragma once
// Writes a document as PDF: one PDF page per document page, at the page's size.
#include <string>

#include "document/Document.h"

namespace sim {

// False when the document has no page or the file cannot be written whole; what was written of
// it is then removed (a device or pipe is left as it is).
bool WriteDocumentPDF(const Document& document, const std::string& path);

}  // namespace sim
