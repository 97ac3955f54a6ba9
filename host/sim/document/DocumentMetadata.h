#pragma once
// The document's XMP metadata, held in an XMP toolkit object.
#include <string>
#include <vector>

#include "document/LayoutData.h"

namespace sim {

class DocumentMetadata {
public:
    // Loads the packet file (if any) and sets the properties; throws std::runtime_error naming
    // the packet file when it cannot be read.
    explicit DocumentMetadata(const MetadataData& data);
    ~DocumentMetadata();
    DocumentMetadata(const DocumentMetadata&) = delete;
    DocumentMetadata& operator=(const DocumentMetadata&) = delete;

    // The whole packet, serialised by the toolkit.
    std::string Serialize() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace sim
