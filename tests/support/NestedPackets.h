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

// Forms of a deep packet that the XMP toolkit writes deeper than it reads them, by the levels that
// writing adds. Each ends in an empty element, which is no level of its own.
enum class GrowingForm {
    kFieldAttribute,      // the innermost struct's field as an attribute: two
    kQualifierAttribute,  // the innermost value's qualifier as an attribute: two
    kAliasedStruct,       // the structs under pdf:Author, which becomes dc:creator[1]: two
    kAliasedAttribute,    // the structs under pdf:Author, the innermost field an attribute: four
};

// A UTF-8 packet with its wrapper whose elements nest exactly depth deep (at least 4): x:xmpmeta,
// rdf:RDF, rdf:Description, then structs in the form.
std::string GrowingPacket(int depth, GrowingForm form);

// A property path in the namespace of the xmp prefix ("http://ns.adobe.com/xap/1.0/") whose value
// the toolkit writes depth deep (at least 5), as nested structs.
std::string NestedPropertyPath(int depth);

// UTF-8 text of the basic multilingual plane in UTF-16, little-endian.
std::string AsUTF16LE(const std::string& text);

}  // namespace testing_support
