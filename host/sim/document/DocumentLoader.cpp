#include "document/DocumentLoader.h"

namespace sim {

LayoutData LoadLayoutDocument(const std::string& path) {
    throw DocumentError(path + ": documents cannot be read yet");
}

}  // namespace sim
