#include "document/DocumentMetadata.h"

#include "document/Document.h"

namespace sim {

struct DocumentMetadata::Impl {};

DocumentMetadata::DocumentMetadata(const MetadataData&) : impl_(new Impl) {}
DocumentMetadata::~DocumentMetadata() { delete impl_; }
std::string DocumentMetadata::Serialize() const { return std::string(); }
void AddMetadataInterfaces(Document&) {}

}  // namespace sim
