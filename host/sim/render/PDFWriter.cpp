#include "render/PDFWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "render/PageDrawing.h"

namespace sim {
namespace {
// PDF pages are at least one point and at most 200 inches on a side.
double PDFPageSide(double points) {
    if (!std::isfinite(points)) return 1;
    return std::clamp(points, 1.0, 14400.0);
}

// The file cairo writes into; the first failed write is kept, since cairo only says that one
// failed.
struct PDFFile {
    int descriptor = -1;
    int error = 0;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* file = static_cast<PDFFile*>(closure);
    while (length > 0) {
        const ssize_t written = write(file->descriptor, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that takes nothing would be retried for ever: the disk is full.
            file->error = written < 0 ? errno : ENOSPC;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

bool DrawPages(const Document& document, const PageLocation& first, PDFFile& file) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        WriteToFile, &file, PDFPageSide(first.page->width), PDFPageSide(first.page->height));
    cairo_t* context = cairo_create(surface);
    for (int32 index = 0; auto location = PageAtIndex(document, index); ++index) {
        cairo_pdf_surface_set_size(surface, PDFPageSide(location->page->width),
                                   PDFPageSide(location->page->height));
        DrawPage(context, *location);
        cairo_show_page(context);
    }
    const bool drawn = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return drawn && finished && file.error == 0;
}
}  // namespace

bool WriteDocumentPDF(const Document& document, const std::string& path) {
    auto first = PageAtIndex(document, 0);
    if (!first) return false;
    PDFFile file;
    file.descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.descriptor < 0) return false;
    struct stat target;
    const bool regular = fstat(file.descriptor, &target) == 0 && S_ISREG(target.st_mode);
    const bool drawn = DrawPages(document, *first, file);
    const bool closed = close(file.descriptor) == 0;
    if (drawn && closed) return true;
    // Part of a PDF is no PDF: whoever asked for it finds no file. A device or pipe stays.
    if (regular) unlink(path.c_str());
    return false;
}

}  // namespace sim
