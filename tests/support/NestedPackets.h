#pragma once
// XMP packets whose elements nest as deep as a test asks, for readers that must not hand a
// deeper one to the XMP toolkit. The toolkit cannot write them: it would overflow its stack.
#include <string>

namespace testing_support {

// The metatag namespace the layout GUID may stand in; its prefix is "mtKAV5".
inline constexpr char kMetatagNamespace[] = "http://ns.example.com/metatag/";

// 30,000 bags in list items, about 1 MB: the XMP toolkit overflows its stack on it.
inline constexpr int kStackOverflowingDepth = 60000;

// A UTF-8 packet with its wrapper whose elements nest exactly depth deep (at least 4): x:xmpmeta,
// rdf:RDF, rdf:Description, dc:subject, then bags in list items. With a GUID, it stands under
// the metatag marker beside dc:subject.
std::string NestedPacket(int depth, const std::string& guid = "");

// What NestedPacket puts under dc:subject for the depth: bags in list items from level 5 on, for a
// property element at level 4.
std::string NestedBags(int depth);

// UTF-8 text of the basic multilingual plane in UTF-16, little-endian.
std::string AsUTF16LE(const std::string& text);

}  // namespace testing_support
