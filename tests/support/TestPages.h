#pragma once
// Documents with pages for tests.
#include <utility>
#include <vector>

#include "document/Document.h"

namespace testing_support {

inline constexpr double kA4Width = 595.2755905511812;
inline constexpr double kA4Height = 841.8897637795276;

// One spread per page, each page of the given width and height, without items.
sim::LayoutData PagesLayout(const std::vector<std::pair<double, double>>& pageSizes);

// The UIDs of the document's pages, in page-list order.
std::vector<UID> PageUIDs(sim::Document& document);

}  // namespace testing_support
