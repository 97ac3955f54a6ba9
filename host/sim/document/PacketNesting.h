#pragma once
// How deep the elements of an XMP packet from outside nest, found before the XMP toolkit parses
// it: the toolkit parses, copies and serialises a packet recursively, so a deep one exhausts its
// stack.
#include <string_view>

namespace sim {

// Real XMP nests a handful of elements (x:xmpmeta, rdf:RDF, rdf:Description, a property, an
// array and its item, a struct's fields); the deepest structures of the common schemas stay near a
// dozen. A hundred leaves room for any of them and keeps the toolkit's recursion shallow.
inline constexpr int kPacketNestingLimit = 100;

// Whether the packet's elements nest at most kPacketNestingLimit deep, in whichever of UTF-8,
// UTF-16 and UTF-32 (either byte order) the toolkit reads it.
bool PacketNestsWithinLimit(std::string_view packet);

}  // namespace sim
