/*
 * Writes image files byte by byte. The TIFF is an 8-byte little-endian header pointing at one
 * directory at offset 8, whose 12-byte entries describe a single 8-bit pixel, optionally followed
 * by an XMP entry; after the directory come the pixel byte and, with a packet, a padding byte and
 * the packet. The PNG is a fixed byte array written as it stands.
 */
#include "TestImages.h"

#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

namespace testing_support {

void WriteOnePixelTIFF(const std::string& path, const std::string& xmpPacket) {
    std::vector<unsigned char> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    // Both helpers append the least significant byte first, matching the II byte order declared in
    // the header.
    auto add16 = [&](unsigned v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto add32 = [&](unsigned v) {
        bytes.insert(bytes.end(),
                     {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    // Pairs of tag and value, written in ascending tag order; the value for tag 273 is replaced by
    // the pixel offset when written.
    std::vector<std::pair<unsigned, unsigned>> entries = {{256, 1}, {257, 1}, {258, 8}, {259, 1},
                                                          {262, 1}, {273, 0}, {278, 1}, {279, 1}};
    constexpr unsigned kXMPTag = 700;
    if (!xmpPacket.empty()) entries.push_back({kXMPTag, 0});
    // Header, entry count, entries and the next-directory offset. With 8 entries this is 8 + 2 +
    // 96 + 4 = 110; with the XMP entry it is 8 + 2 + 108 + 4 = 122.
    const unsigned pixelOffset = 8 + 2 + 12 * static_cast<unsigned>(entries.size()) + 4;
    add16(static_cast<unsigned>(entries.size()));
    for (const auto& [tag, value] : entries) {
        add16(tag);
        if (tag == kXMPTag) {
            // The count is the packet length and the value field holds its offset: with 9 entries,
            // pixel at 122, padding at 123, packet at 124.
            add16(7);  // UNDEFINED, after the pixel and a byte that keeps it on a word boundary
            add32(static_cast<unsigned>(xmpPacket.size()));
            add32(pixelOffset + 2);
            continue;
        }
        // One SHORT value fits inside the 4-byte value field, so no entry but XMP points outside
        // the directory.
        add16(3);  // SHORT
        add32(1);
        add32(tag == 273 ? pixelOffset : value);
    }
    // A zero next-directory offset makes this the only directory.
    add32(0);
    // The single grey pixel, mid-scale for 8 bits per sample, at exactly pixelOffset.
    bytes.push_back(128);
    // pixelOffset is always even (110 or 122), so after the one pixel byte this padding puts the
    // packet at an even offset.
    if (!xmpPacket.empty()) bytes.push_back(0);
    bytes.insert(bytes.end(), xmpPacket.begin(), xmpPacket.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<char*>(bytes.data()), static_cast<long>(bytes.size()));
}

void WriteOnePixelPNG(const std::string& path) {
    static const unsigned char kPNG[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
        0x00, 0x3a, 0x7e, 0x9b, 0x55, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81, 0x77, 0xcd, 0x72, 0xb6, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(kPNG), static_cast<long>(sizeof kPNG));
}

}  // namespace testing_support
