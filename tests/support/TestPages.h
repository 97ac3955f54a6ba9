#pragma once
// Documents with pages for tests, and a page list for them when the host has none yet.
#include <utility>
#include <vector>

#include "document/Document.h"

namespace testing_support {

inline constexpr double kA4Width = 595.2755905511812;
inline constexpr double kA4Height = 841.8897637795276;

// One spread per page, each page of the given width and height, without items.
sim::LayoutData PagesLayout(const std::vector<std::pair<double, double>>& pageSizes);

// Gives the document its page list (one page object per page, in order) unless it has one, and
// returns the pages' UIDs.
std::vector<UID> GivePageList(sim::Document& document);

}  // namespace testing_support
