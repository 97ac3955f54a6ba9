#pragma once
// Draws a page into a JPEG that goes straight into a host stream, a band of rows at a time, so
// that no image of the whole page is ever held in memory.
#include "IPMStream.h"
#include "render/PageLookup.h"

namespace sim {

struct PixelSize {
    int32 width = 0;
    int32 height = 0;
};

// True when the whole image went into the stream; false when the stream stopped taking bytes.
bool WritePageJPEG(IPMStream* stream, const PageLocation& location, PixelSize size,
                   double xResolution, double yResolution, int quality);

}  // namespace sim
