#include "document/Document.h"

namespace sim {

void AddLayoutInterfaces(Document&) {}

}  // namespace sim
