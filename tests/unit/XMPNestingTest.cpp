// The nesting of XMP packets from outside, measured before the XMP toolkit parses them: as the
// parser nests elements, whatever the markup around them and the form of the characters.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/NestedPackets.h"
#include "support/TemporaryFolder.h"
#include "xmpnesting/XMPNesting.h"

using testing_support::AsUTF16LE;
using testing_support::NestedPacket;

namespace {

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// UTF-8 text of the basic multilingual plane in UTF-16 or UTF-32, big-endian.
std::string Widened(const std::string& text, size_t width) {
    const std::string little = AsUTF16LE(text);
    std::string wide;
    for (size_t i = 0; i < little.size(); i += 2) {
        wide += std::string(width - 2, '\0') + little[i + 1] + little[i];
    }
    return wide;
}

constexpr int kAbove = kXMPNestingLimit + 1;

}  // namespace

TEST(PacketNestsWithinLimit, CountsElementsAsTheParserNestsThem) {
    const std::string open = Repeated("<a>", kAbove);
    const std::string close = Repeated("</a>", kAbove);
    const struct {
        const char* name;
        std::string packet;
        bool within;
    } cases[] = {
        {"at the limit", NestedPacket(kXMPNestingLimit), true},
        {"one above", NestedPacket(kAbove), false},
        {"siblings", Repeated("<a></a>", 1000) + Repeated("<a/>", 1000), true},
        {"empty elements with attributes", Repeated("<a b='1' c=\"/\"/>", kAbove), true},
        {"tags in a comment", "<!--" + open + "-->", true},
        {"tags in a CDATA section", "<r><![CDATA[" + open + "]]></r>", true},
        {"tags in a processing instruction", "<?pi " + open + "?>", true},
        {"tags in an attribute value", "<r a=\"" + open + "\" b='" + open + "'/>", true},
        {"tags in a declaration", "<!DOCTYPE r [<!ENTITY e '" + open + "'>]><r/>", true},
        // End tags the parser does not see as such close nothing.
        {"end tags in comments", Repeated("<a><!--</a>-->", kAbove), false},
        {"end tags in CDATA", Repeated("<a><![CDATA[</a>]]>", kAbove), false},
        {"end tags in attribute values", Repeated("<a x='</a>' y=\"</a>\">", kAbove), false},
        {"end tags in instructions", Repeated("<a><?pi </a>?>", kAbove), false},
        {"'>' in an attribute value", Repeated("<a x='>'>", kAbove), false},
        {"comment ends that are none", Repeated("<a><!-- -- > --->", kAbove) + "-->", false},
        {"UTF-16 little-endian", AsUTF16LE(open + close), false},
        {"UTF-16 big-endian", Widened(open + close, 2), false},
        {"UTF-32 big-endian", Widened(open + close, 4), false},
        {"UTF-16 at the limit", AsUTF16LE(NestedPacket(kXMPNestingLimit)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.within, PacketNestsWithinLimit(c.packet));
    }
}

// Packet scanning parses what lies between a packet's header and its trailer, in any of the
// character forms and at any offset; markup outside packets is no XMP.
TEST(FilePacketsNestWithinLimit, MeasuresEveryPacketScanningWouldParse) {
    const testing_support::TemporaryFolder scratch;
    const std::string noise = Repeated("<b", 5000) + Repeated("<c>", 500);
    const std::string header = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>";
    const struct {
        const char* name;
        std::string content;
        bool within;
    } cases[] = {
        {"two packets at the limit amid markup",
         noise + NestedPacket(kXMPNestingLimit) + noise + NestedPacket(kXMPNestingLimit) + noise,
         true},
        {"a second packet above the limit",
         NestedPacket(kXMPNestingLimit) + noise + NestedPacket(kAbove), false},
        {"UTF-16 at an odd offset", "x" + AsUTF16LE(NestedPacket(kAbove)), false},
        // The file is read 64 KiB at a time; '<' and the rest of its character in two reads.
        {"UTF-16 across two reads", std::string(65535, 'x') + AsUTF16LE(NestedPacket(kAbove)),
         false},
        {"UTF-32 across two reads", std::string(65534, 'x') + Widened(NestedPacket(kAbove), 4),
         false},
        {"a header across two reads", std::string(65530, 'x') + NestedPacket(kAbove), false},
        {"UTF-32", "yz" + Widened(NestedPacket(kAbove), 4), false},
        // The scanner takes the second header as the start, whatever the first one opened.
        {"a header inside a comment of another",
         "<?xpacket begin=\"\" id=\"other\"?><!-- " + header + Repeated("<a>", kAbove) + " -->",
         false},
        // A trailer the scanner does not take ends no packet.
        {"a trailer in another form",
         NestedPacket(4).substr(0, NestedPacket(4).find("<?xpacket end")) +
             "<?xpacket end=\"x\"?>" + Repeated("<a>", kAbove) + "<?xpacket end=\"w\"?>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.Path() + "/file.dat";
        std::ofstream(path, std::ios::binary) << c.content;
        EXPECT_EQ(c.within, FilePacketsNestWithinLimit(path.c_str()));
    }
    EXPECT_FALSE(FilePacketsNestWithinLimit((scratch.Path() + "/missing.dat").c_str()));
}

// A packet handed over in pieces is measured as a whole: characters and tags cut between pieces
// count once, in every character form.
TEST(PacketNesting, MeasuresAPacketInPiecesAsAWhole) {
    const struct {
        const char* name;
        std::string packet;
        bool within;
    } cases[] = {
        {"at the limit", NestedPacket(kXMPNestingLimit), true},
        {"one above", NestedPacket(kAbove), false},
        {"UTF-16 at the limit", AsUTF16LE(NestedPacket(kXMPNestingLimit)), true},
        {"UTF-16 one above", AsUTF16LE(NestedPacket(kAbove)), false},
        {"UTF-32 one above", Widened(NestedPacket(kAbove), 4), false},
    };
    for (const auto& c : cases) {
        for (const size_t pieceSize : {1, 3, 4097}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(pieceSize));
            PacketNesting nesting;
            bool within = true;
            for (size_t at = 0; at < c.packet.size(); at += pieceSize) {
                within = nesting.Take(std::string_view(c.packet).substr(at, pieceSize));
            }
            EXPECT_EQ(c.within, within);
        }
    }
}
