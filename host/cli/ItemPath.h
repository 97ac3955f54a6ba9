#pragma once
// A page item named by its JSON path in the document format, e.g. spreads[0].items[1] or
// masters[0].items[2].items[0].
#include <string>

#include "layout/LayoutModel.h"

namespace cli {

// The item of the document the path names, or null.
sim::LayoutNode* FindItemByPath(sim::LayoutModel& layout, const std::string& path);

}  // namespace cli
