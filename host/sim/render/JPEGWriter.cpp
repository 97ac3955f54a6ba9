/*
 * Renders a page into a JPEG that goes straight to a host stream. Cairo draws the page into a
 * white band of 128 rows at a time, and each row is converted to packed RGB and handed to libjpeg.
 * libjpeg's compressed output reaches the stream through a 64 KiB destination buffer. Both libjpeg
 * errors and short stream writes longjmp back to WritePageJPEG, which then frees everything and
 * returns false.
 */
#include "render/JPEGWriter.h"

#include <cairo.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "render/PageDrawing.h"

namespace sim {
namespace {

constexpr int kBandRows = 128;
constexpr size_t kChunkBytes = 65536;

// pub must stay first, because libjpeg hands back only a pointer to it and Abandon casts that
// pointer to the whole struct to reach the jump buffer.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// pub stays first for the same cast back from info->dest.
struct StreamDestination {
    jpeg_destination_mgr pub;
    IPMStream* stream;
    JOCTET bytes[kChunkBytes];
};

[[noreturn]] void Abandon(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void StartDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<StreamDestination*>(info->dest);
    destination->pub.next_output_byte = destination->bytes;
    destination->pub.free_in_buffer = kChunkBytes;
}

// A stream that takes fewer bytes than it is given is full: the image cannot be finished.
void Deliver(j_compress_ptr info, size_t count) {
    auto* destination = reinterpret_cast<StreamDestination*>(info->dest);
    uint32 moved = destination->stream->XferByte(destination->bytes, static_cast<uint32>(count));
    // The longjmp leaves libjpeg and lands in WritePageJPEG, which returns false.
    if (moved < count || destination->stream->GetStreamState() != StreamState::kGood) {
        Abandon(reinterpret_cast<j_common_ptr>(info));
    }
}

boolean EmptyDestination(j_compress_ptr info) {
    Deliver(info, kChunkBytes);
    StartDestination(info);
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<StreamDestination*>(info->dest);
    // This is the bytes filled since the last flush: with 1000 bytes still free, 64536 are
    // delivered, and an empty buffer delivers nothing.
    size_t count = kChunkBytes - destination->pub.free_in_buffer;
    if (count) Deliver(info, count);
}

void DrawBand(cairo_surface_t* band, const PageLocation& location, int top, double xScale,
              double yScale) {
    cairo_t* context = cairo_create(band);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    // After translating then scaling, page y maps to y times yScale minus top: at 150 dpi a point
    // at y = 100 is page pixel 208.3, so it is row 80.3 of the band that starts at 128.
    cairo_translate(context, 0, -top);
    cairo_scale(context, xScale, yScale);
    DrawPage(context, location);
    cairo_destroy(context);
    cairo_surface_flush(band);
}

void BandRowToRGB(const unsigned char* argb, JSAMPLE* rgb, int width) {
    for (int x = 0; x < width; ++x) {
        // Cairo's RGB24 keeps each pixel as a native 32-bit word with red, green and blue in bits
        // 16 to 23, 8 to 15 and 0 to 7, so 0x00FF8040 gives 255, 128, 64.
        uint32 pixel = reinterpret_cast<const uint32*>(argb)[x];
        rgb[3 * x] = static_cast<JSAMPLE>(pixel >> 16);
        rgb[3 * x + 1] = static_cast<JSAMPLE>(pixel >> 8);
        rgb[3 * x + 2] = static_cast<JSAMPLE>(pixel);
    }
}

}  // namespace

bool WritePageJPEG(IPMStream* stream, const PageLocation& location, PixelSize size,
                   double xResolution, double yResolution, int quality) {
    cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, kBandRows);
    auto* row = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(size.width) * 3));
    auto* destination = static_cast<StreamDestination*>(std::malloc(sizeof(StreamDestination)));
    // A failed allocation releases whatever was obtained and returns false before libjpeg is
    // touched.
    if (cairo_surface_status(band) != CAIRO_STATUS_SUCCESS || !row || !destination) {
        cairo_surface_destroy(band);
        std::free(row);
        std::free(destination);
        return false;
    }
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = Abandon;
    // Warnings are silenced, and fatal errors go to Abandon instead of libjpeg's default exit.
    errors.pub.output_message = [](j_common_ptr) {};
    // volatile keeps its value reliable after a longjmp back into this frame.
    volatile bool written = false;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_compress(&info);
        destination->stream = stream;
        destination->pub.init_destination = StartDestination;
        destination->pub.empty_output_buffer = EmptyDestination;
        destination->pub.term_destination = TermDestination;
        info.dest = &destination->pub;
        info.image_width = static_cast<JDIMENSION>(size.width);
        info.image_height = static_cast<JDIMENSION>(size.height);
        info.input_components = 3;
        // in_color_space must be set before jpeg_set_defaults, which picks its defaults from it.
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        // Rows lie stride bytes apart, which may be more than width times four.
        const int stride = cairo_image_surface_get_stride(band);
        for (int top = 0; top < size.height; top += kBandRows) {
            DrawBand(band, location, top, xResolution / 72.0, yResolution / 72.0);
            const unsigned char* pixels = cairo_image_surface_get_data(band);
            // The last band may be partial: a 300-row page gets bands at 0, 128 and 256, and the
            // last supplies 44 rows.
            for (int y = 0; y < kBandRows && top + y < size.height; ++y) {
                BandRowToRGB(pixels + static_cast<size_t>(y) * stride, row, size.width);
                JSAMPROW rows[1] = {row};
                jpeg_write_scanlines(&info, rows, 1);
            }
        }
        jpeg_finish_compress(&info);
        written = true;
    }
    // This is reached both after success and after a longjmp, so libjpeg's memory is freed either
    // way.
    jpeg_destroy_compress(&info);
    cairo_surface_destroy(band);
    std::free(row);
    std::free(destination);
    return written;
}

}  // namespace sim
