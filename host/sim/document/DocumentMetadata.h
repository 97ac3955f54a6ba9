#pragma once
// The document's XMP metadata, held in an XMP toolkit object.
#include <cstdint>
#include <string>
#include <vector>

#include "document/LayoutData.h"
#include "xmpnesting/XMPNesting.h"

namespace sim {

// The XMP toolkit writes a tree up to four levels deeper than the packet it read it from: an alias
// it moves into an array item (pdf:Author into dc:creator[1]) gains two levels, and so does an
// empty element holding a field or qualifier as an attribute, which is no level of its own but is
// written with the field or qualifier as an element inside.
inline constexpr int kXMPWriterGrowth = 4;
// How deep saved metadata handed back to the host may nest: whatever the host wrote of a packet
// within kXMPNestingLimit comes back.
inline constexpr int kSavedXMPNestingLimit = kXMPNestingLimit + kXMPWriterGrowth;

// How deep the toolkit writes the property within its packet: x:xmpmeta, rdf:RDF and
// rdf:Description above it, a level for each field or qualifier on its path and two for each array
// item (the array and the item), and two more for an array or alternative-text value. A step in a
// quoted selector counts too, so the measure never falls short of what is written.
int WrittenNesting(const MetadataPropertyData& property);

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
    // The whole packet as Replace takes it back; empty when the toolkit cannot serialise it or it
    // nests deeper than kSavedXMPNestingLimit (a property path can build such a tree).
    std::string SerializeForReplace() const;
    // Replaces everything by the parsed packet; false (and nothing changed) when it nests deeper
    // than kSavedXMPNestingLimit or does not parse.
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
