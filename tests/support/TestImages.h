#pragma once
// Image files for tests to place in documents.
#include <string>

namespace testing_support {

// A one-pixel grey baseline TIFF, little-endian.
void WriteOnePixelTIFF(const std::string& path);

}  // namespace testing_support
