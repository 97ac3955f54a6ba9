#pragma once
// Draws a document page the way snapshots and PDF exports show it.
#include <cairo.h>

#include "render/PageLookup.h"

namespace sim {

// Draws in points with the page's top-left corner at the origin of the context.
void DrawPage(cairo_t* context, const PageLocation& location);

}  // namespace sim
