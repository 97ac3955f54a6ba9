#pragma once
// The coreMeta record as a reader outside the host finds it: the properties named coreMeta1,
// coreMeta2, ... in the document's metadata, joined in their numbered order.
#include <string>

#include "document/DocumentMetadata.h"

namespace sim {

struct StoredRecord {
    std::string text;  // the pieces joined; empty when there is none
    int pieces = 0;    // coreMeta1 .. coreMeta<pieces>, up to the first number missing
};

StoredRecord ReadStoredRecord(const DocumentMetadata& metadata);

}  // namespace sim
