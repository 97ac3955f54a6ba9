#pragma once
// Reads a document JSON file (format 1) into a layout.
#include <stdexcept>
#include <string>

#include "document/LayoutData.h"

namespace sim {

// Names the file and the reason: the JSON line and column, or the JSON path of the bad value
// (e.g. spreads[0].items[2].bounds).
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

LayoutData LoadLayoutDocument(const std::string& path);

}  // namespace sim
