/*
 * Builds XMP packet text by plain string concatenation, so any depth can be made without the
 * toolkit. NestedPacket wraps NestedBags in a fixed packet, rdf:RDF and rdf:Description wrapper.
 * GrowingPacket nests structs the same way in one of several forms. NestedPropertyPath gives a
 * property path of a chosen depth, and AsUTF16LE re-encodes text as UTF-16LE.
 */
#include "NestedPackets.h"

namespace testing_support {

std::string NestedBags(int depth) {
    // Odd levels are bags and even levels are list items, starting with a bag at level 5.
    auto name = [](int level) { return level % 2 ? "rdf:Bag" : "rdf:li"; };
    std::string open, close;
    for (int level = 5; level <= depth; ++level) open += std::string("<") + name(level) + ">";
    for (int level = depth; level >= 5; --level) close += std::string("</") + name(level) + ">";
    // An even depth ends in a list item holding "x", an odd one in an empty bag: depth 6 gives
    // <rdf:Bag><rdf:li>x</rdf:li></rdf:Bag>, and depth 4 gives only "x".
    return open + (depth % 2 ? "" : "x") + close;
}

std::string NestedPacket(int depth, const std::string& guid) {
    const std::string guidElement =
        guid.empty() ? "" : "<mtKAV5:metatag.guid>" + guid + "</mtKAV5:metatag.guid>";
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:mtKAV5=\"" +
           std::string(kMetatagNamespace) + "\">" + guidElement + "<dc:subject>" +
           NestedBags(depth) +
           "</dc:subject></rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

std::string GrowingPacket(int depth, GrowingForm form) {
    const bool aliased =
        form == GrowingForm::kAliasedStruct || form == GrowingForm::kAliasedAttribute;
    std::string open, close;
    for (int level = 4; level <= depth; ++level) {
        const std::string name = aliased && level == 4 ? "pdf:Author" : "deep:s";
        open += "<" + name + " rdf:parseType=\"Resource\">";
        // Closing tags are prepended so they come out innermost first.
        close = "</" + name + ">" + close;
    }
    const char* innermost =
        form == GrowingForm::kAliasedStruct        ? "<deep:s rdf:parseType=\"Resource\"/>"
        : form == GrowingForm::kQualifierAttribute ? "<deep:p rdf:value=\"v\" deep:q=\"w\"/>"
                                                   : "<deep:s deep:f=\"v\"/>";
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
           "xmlns:deep=\"http://ns.example.com/deep/\">" +
           open + innermost + close +
           "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

std::string NestedPropertyPath(int depth) {
    std::string path = "Deep";
    // Depth 5 gives "Deep/xmp:f", and depth 7 gives "Deep/xmp:s/xmp:s/xmp:f".
    for (int level = 5; level < depth; ++level) path += "/xmp:s";
    return path + "/xmp:f";
}

std::string AsUTF16LE(const std::string& text) {
    std::string wide;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Lead bytes from 0xE0 up are read as three-byte sequences; for example, bytes C3 A9 give
        // unit 0xE9, which is written as E9 00.
        const size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
        unsigned unit = length == 1 ? byte : byte & (length == 2 ? 0x1F : 0x0F);
        for (size_t k = 1; k < length; ++k) unit = (unit << 6) | (text[i + k] & 0x3F);
        wide += static_cast<char>(unit & 0xFF);
        wide += static_cast<char>(unit >> 8);
        i += length;
    }
    return wide;
}

}  // namespace testing_support
