#pragma once
// The document's XMP metadata, held in an XMP toolkit object.
#include <cstdint>
#include <string>
#include <vector>

#include "document/LayoutData.h"

namespace sim {

struct MetadataNode {
    std::string nameSpace;
    std::string path;
    std::string value;
    uint32_t options = 0;
};

class DocumentMetadata {
public:
    // Loads the packet file (if any) and sets the properties; throws std::runtime_error naming
    // the packet file when it cannot be read or nests deeper than kXMPNestingLimit, or the
    // property that cannot be set.
    explicit DocumentMetadata(const MetadataData& data);
    ~DocumentMetadata();
    DocumentMetadata(const DocumentMetadata&) = delete;
    DocumentMetadata& operator=(const DocumentMetadata&) = delete;

    // The whole packet, serialised by the toolkit.
    std::string Serialize() const;
    // Replaces everything by the parsed packet; false (and nothing changed) when it nests deeper
    // than kXMPNestingLimit or does not parse.
    bool Replace(const std::string& packet);

    // Gives the prefix the namespace has afterwards (empty when it cannot be registered).
    std::string RegisterNamespace(const std::string& nameSpace, const std::string& prefix);
    bool Exists(const std::string& nameSpace, const std::string& path) const;
    bool Remove(const std::string& nameSpace, const std::string& path);
    // False, and nothing changed, when the toolkit refuses the value (U+FFFE, U+FFFF, or bytes
    // that are not UTF-8).
    bool SetText(const std::string& nameSpace, const std::string& path, const std::string& value,
                 uint32_t options);
    // The nodes the toolkit's iterator visits, in its order; empty nameSpace and path: the whole
    // tree.
    std::vector<MetadataNode> Nodes(const std::string& nameSpace, const std::string& path,
                                    uint32_t options) const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace sim
