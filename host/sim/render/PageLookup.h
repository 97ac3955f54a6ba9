#pragma once
// Finds the document page a page's reference stands for.
#include <optional>

#include "Session.h"

namespace sim {

struct PageLocation {
    const Document* document = nullptr;
    const SpreadData* spread = nullptr;
    const PageData* page = nullptr;
    double left = 0;  // the page's left edge in its spread's coordinates
};

// Nothing when the reference names no page of an open document.
std::optional<PageLocation> LocatePage(const Session& session, const UIDRef& page);
// The page at an index of the document's page list (spreads in order).
std::optional<PageLocation> PageAtIndex(const Document& document, int32 index);

}  // namespace sim
