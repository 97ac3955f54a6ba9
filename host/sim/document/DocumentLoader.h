#pragma once
// Reads a document JSON file (format 1) into a layout.
#include <cstddef>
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

// What a document may hold at most; more is refused with a message.
inline constexpr std::size_t kDocumentFileLimit = 64 * 1024 * 1024;  // bytes of JSON
inline constexpr int kMostNestedGroups = 100;                        // groups inside groups

// Reads only a regular file of at most kDocumentFileLimit bytes.
LayoutData LoadLayoutDocument(const std::string& path);

}  // namespace sim
