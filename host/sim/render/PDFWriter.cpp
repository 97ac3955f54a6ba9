#include "render/PDFWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/PageDrawing.h"

namespace sim {
namespace {
// PDF pages are at least one point and at most 200 inches on a side.
double PDFPageSide(double points) {
    if (!std::isfinite(points)) return 1;
    return std::clamp(points, 1.0, 14400.0);
}
}  // namespace

bool WriteDocumentPDF(const Document& document, const std::string& path) {
    auto first = PageAtIndex(document, 0);
    if (!first) return false;
    cairo_surface_t* surface = cairo_pdf_surface_create(
        path.c_str(), PDFPageSide(first->page->width), PDFPageSide(first->page->height));
    cairo_t* context = cairo_create(surface);
    for (int32 index = 0; auto location = PageAtIndex(document, index); ++index) {
        cairo_pdf_surface_set_size(surface, PDFPageSide(location->page->width),
                                   PDFPageSide(location->page->height));
        DrawPage(context, *location);
        cairo_show_page(context);
    }
    cairo_destroy(context);
    cairo_surface_finish(surface);
    bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace sim
