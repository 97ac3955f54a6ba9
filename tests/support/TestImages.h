#pragma once
// Image files for tests to place in documents.
#include <string>

namespace testing_support {

// A one-pixel grey baseline TIFF, little-endian; with a packet, that is its XMP (tag 700) as it
// stands.
void WriteOnePixelTIFF(const std::string& path, const std::string& xmpPacket = "");

// A one-pixel grey PNG without metadata.
void WriteOnePixelPNG(const std::string& path);

}  // namespace testing_support
