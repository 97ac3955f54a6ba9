#pragma once
// Writes a layout as a document JSON file (format 1): the loader's inverse, so that what it
// writes loads again as the same layout.
#include <string>

#include "document/LayoutData.h"

namespace sim {

// The document JSON text. Paths of links and of the metadata packet are written as the loader
// resolved them (absolute), so the text loads the same from any folder.
std::string LayoutDocumentJSON(const LayoutData& layout);

}  // namespace sim
