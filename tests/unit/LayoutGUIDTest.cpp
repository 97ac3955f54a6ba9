// The layout GUID read from the XMP of placed files, which the XMP toolkit writes at test time.
#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentMetadata.h"
#include "preview/LayoutGUID.h"
#include "support/NestedPackets.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"
#include "support/TestImages.h"
#include "xmpnesting/XMPNesting.h"

using testing_support::kMetatagNamespace;
using testing_support::NestedBags;
using testing_support::NestedPacket;
using testing_support::ReadWholeFile;
using testing_support::WriteOnePixelTIFF;
using testing_support::WriteWholeFile;

namespace {

constexpr char kTagNamespace[] = "http://ns.example.com/layout-tag/";

// What begins each segment of a JPEG's extended XMP, before the extension's 32-letter GUID, its
// full length and the offset of the segment's portion in it.
const std::string kExtensionSignature("http://ns.adobe.com/xmp/extension/\0", 35);

// The test's own use of the toolkit, to write the files, for as long as the program runs.
const bool toolkitForTests = xmp_init();

// What stands under the tag marker: a text, or markup the toolkit writes for a struct or array.
enum class TagShape { kText, kStruct, kArray };

struct GUIDs {
    const char* tag = nullptr;      // <KAV5_Layout_Tag:guid>
    const char* metatag = nullptr;  // <mtKAV5:metatag.guid>
    TagShape tagShape = TagShape::kText;
};

// The toolkit's metadata for the GUIDs; the caller frees it.
// With a placeholder, an array property whose one item is its text stands beside them, for a test
// to replace: x:xmpmeta, rdf:RDF, rdf:Description, the property, rdf:Bag and rdf:li hold it.
XmpPtr MakeXMP(const GUIDs& guids, const std::string& placeholder = "") {
    XmpStringPtr prefix = xmp_string_new();
    xmp_register_namespace(kTagNamespace, "KAV5_Layout_Tag", prefix);
    xmp_register_namespace(kMetatagNamespace, "mtKAV5", prefix);
    xmp_string_free(prefix);
    XmpPtr xmp = xmp_new_empty();
    xmp_set_property(xmp, NS_DC, "format", "image/test", 0);
    if (guids.tag && guids.tagShape == TagShape::kText) {
        xmp_set_property(xmp, kTagNamespace, "guid", guids.tag, 0);
    } else if (guids.tag && guids.tagShape == TagShape::kStruct) {
        xmp_set_property(xmp, kTagNamespace, "guid/KAV5_Layout_Tag:part", guids.tag, 0);
    } else if (guids.tag) {
        xmp_append_array_item(xmp, kTagNamespace, "guid", XMP_PROP_VALUE_IS_ARRAY, guids.tag, 0);
    }
    if (guids.metatag) xmp_set_property(xmp, kMetatagNamespace, "metatag.guid", guids.metatag, 0);
    if (!placeholder.empty()) {
        xmp_append_array_item(xmp, kMetatagNamespace, "nesting", XMP_PROP_VALUE_IS_ARRAY,
                              placeholder.c_str(), 0);
    }
    return xmp;
}

void WriteJPEG(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    jpeg_compress_struct compress;
    jpeg_error_mgr errors;
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    jpeg_stdio_dest(&compress, file);
    compress.image_width = 1;
    compress.image_height = 1;
    compress.input_components = 1;
    compress.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&compress);
    jpeg_start_compress(&compress, TRUE);
    JSAMPLE pixel = 128;
    JSAMPROW row = &pixel;
    jpeg_write_scanlines(&compress, &row, 1);
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    std::fclose(file);
}

// Puts the XMP into an image file through the toolkit's format handler.
void EmbedXMP(const std::string& path, const GUIDs& guids, const std::string& placeholder = "") {
    XmpPtr xmp = MakeXMP(guids, placeholder);
    XmpFilePtr file = xmp_files_open_new(path.c_str(), XMP_OPEN_FORUPDATE);
    ASSERT_NE(nullptr, file) << path;
    EXPECT_TRUE(xmp_files_put_xmp(file, xmp));
    xmp_files_close(file, XMP_CLOSE_NOOPTION);
    xmp_files_free(file);
    xmp_free(xmp);
}

// A file of no format the toolkit knows, with a serialised packet among other bytes.
void WritePacketInData(const std::string& path, const GUIDs& guids,
                       const std::string& placeholder = "") {
    XmpPtr xmp = MakeXMP(guids, placeholder);
    XmpStringPtr packet = xmp_string_new();
    xmp_serialize(xmp, packet, 0, 0);
    std::ofstream(path, std::ios::binary) << "custom data header\n"
                                          << xmp_string_cstr(packet) << "\ncustom data trailer\n";
    xmp_string_free(packet);
    xmp_free(xmp);
}

// Writes text over the file's bytes from place on.
void Overwrite(const std::string& path, size_t place, const std::string& text) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(place));
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    ASSERT_TRUE(file.good()) << path;
}

// Writes text of the same length over the one run of letters the toolkit wrote there.
void ReplacePlaceholder(const std::string& path, const std::string& placeholder,
                        const std::string& text) {
    ASSERT_EQ(placeholder.size(), text.size());
    const size_t place = ReadWholeFile(path).find(placeholder);
    ASSERT_NE(std::string::npos, place) << path;
    Overwrite(path, place, text);
}

// The same in the extended XMP of a JPEG, whose portions the toolkit wrote in order.
void ReplaceInExtendedXMP(const std::string& path, const std::string& placeholder,
                          const std::string& text) {
    ASSERT_EQ(placeholder.size(), text.size());
    const std::string file = ReadWholeFile(path);
    std::vector<std::pair<size_t, size_t>> portions;  // place and size in the file
    std::string joined;
    for (size_t at = file.find(kExtensionSignature); at != std::string::npos;
         at = file.find(kExtensionSignature, at + 1)) {
        const size_t length = static_cast<unsigned char>(file[at - 2]) << 8 |
                              static_cast<unsigned char>(file[at - 1]);
        const size_t data = at + kExtensionSignature.size() + 32 + 8;
        portions.emplace_back(data, at - 2 + length - data);
        joined += file.substr(data, portions.back().second);
    }
    const size_t place = joined.find(placeholder);
    ASSERT_NE(std::string::npos, place) << path;
    joined.replace(place, placeholder.size(), text);
    size_t offset = 0;
    for (const auto& [data, size] : portions) {
        Overwrite(path, data, joined.substr(offset, size));
        offset += size;
    }
}

std::string BigEndian32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string App1Segment(const std::string& content) {
    const size_t length = content.size() + 2;
    return std::string("\xFF\xE1") + static_cast<char>(length >> 8) +
           static_cast<char>(length & 0xFF) + content;
}

// A JPEG segment holding the portion of an extension's full length that begins at offset.
std::string ExtensionSegment(const std::string& guid, uint32_t fullLength, uint32_t offset,
                             const std::string& portion) {
    return App1Segment(kExtensionSignature + guid + BigEndian32(fullLength) + BigEndian32(offset) +
                       portion);
}

// An empty portion at offset 0 of the extension the toolkit wrote into the JPEG.
std::string EmptyFirstPortion(const std::string& path) {
    const std::string file = ReadWholeFile(path);
    const size_t at = file.find(kExtensionSignature);
    EXPECT_NE(std::string::npos, at) << path;
    if (at == std::string::npos) return "";
    const std::string guidAndFullLength = file.substr(at + kExtensionSignature.size(), 32 + 4);
    return App1Segment(kExtensionSignature + guidAndFullLength + BigEndian32(0));
}

// Puts segments after the first segment of the JPEG, where a decoder takes the file for a JPEG,
// before the toolkit's XMP.
void InsertAfterFirstSegment(const std::string& path, const std::string& segments) {
    const std::string file = ReadWholeFile(path);
    ASSERT_TRUE(file.starts_with("\xFF\xD8\xFF") && file.size() > 6) << path;
    const size_t end =
        4 + (static_cast<unsigned char>(file[4]) << 8 | static_cast<unsigned char>(file[5]));
    ASSERT_EQ(std::string::npos, file.substr(0, end).find("http://ns.adobe.com/")) << path;
    WriteWholeFile(path, file.substr(0, end) + segments + file.substr(end));
}

// A movie without metadata, for the toolkit to put XMP into: the file type, a movie box with its
// header and the media data.
void WriteMovie(const std::string& path, const std::string& brand) {
    auto box = [](const char* type, const std::string& content) {
        const size_t size = content.size() + 8;
        return std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                           static_cast<char>(size >> 8), static_cast<char>(size)} +
               type + content;
    };
    std::ofstream(path, std::ios::binary)
        << box("ftyp", brand + std::string(4, '\0') + brand)
        << box("moov", box("mvhd", std::string(100, '\0'))) << box("mdat", std::string(16, 'x'));
}

// Blanks out the "<?xpacket ...?>" header and trailer of the one packet in the file.
void Unwrap(const std::string& path) {
    const std::string file = ReadWholeFile(path);
    for (const char* mark : {"<?xpacket begin=", "<?xpacket end="}) {
        const size_t start = file.find(mark);
        ASSERT_NE(std::string::npos, start) << path;
        Overwrite(path, start, std::string(file.find("?>", start) + 2 - start, ' '));
    }
}

// Where a file keeps its XMP.
enum class Holder {
    kJPEG,
    kJPEGExtension,
    // The same behind a segment the toolkit's handler reads past, as a JPEG decoder would not: one
    // whose marker lacks its 0xFF, a second start of image with a length, and an empty portion on
    // the offset of the extension's first.
    kJPEGExtensionAfterBareMarker,
    kJPEGExtensionAfterSecondStart,
    kJPEGExtensionAfterEmptyPortion,
    kMP4,
    kMP4Unwrapped,
    kMOV,
    kMOVUnwrapped,
    kTIFF,
    kPNG,
    kScanned
};

constexpr int kShallow = 0;  // the file as the toolkit wrote it

// A file of the holder, written by the toolkit, with the GUID as the metatag beside an array
// property whose item nests depth levels deep. The nesting takes the place of a text of as many
// letters, which the toolkit wrote: it cannot write the deep ones itself.
void WriteHolder(Holder holder, const std::string& path, const std::string& guid, int depth) {
    // The extended XMP holds what does not fit the JPEG's main packet: a GUID of this many
    // letters, and a nesting at least as long.
    constexpr size_t kBeyondMainPacket = 70000;
    const bool extended = holder == Holder::kJPEGExtension ||
                          holder == Holder::kJPEGExtensionAfterBareMarker ||
                          holder == Holder::kJPEGExtensionAfterSecondStart ||
                          holder == Holder::kJPEGExtensionAfterEmptyPortion;
    const std::string guidPlaceholder(extended ? kBeyondMainPacket : guid.size(), 'Y');
    // In the array item, at level 6, the bags begin at level 7.
    const std::string nesting = depth == kShallow ? "" : NestedBags(depth - 2);
    const std::string nestingPlaceholder(
        nesting.empty() ? 0 : std::max(nesting.size(), extended ? kBeyondMainPacket : 0), 'Z');
    const GUIDs guids{nullptr, guidPlaceholder.c_str()};
    switch (holder) {
        case Holder::kMP4:
        case Holder::kMP4Unwrapped:
            WriteMovie(path, "mp42");
            break;
        case Holder::kMOV:
        case Holder::kMOVUnwrapped:
            WriteMovie(path, "qt  ");
            break;
        case Holder::kTIFF:
            WriteOnePixelTIFF(path);
            break;
        case Holder::kPNG:
            testing_support::WriteOnePixelPNG(path);
            break;
        case Holder::kScanned:
            break;
        case Holder::kJPEG:
        case Holder::kJPEGExtension:
        case Holder::kJPEGExtensionAfterBareMarker:
        case Holder::kJPEGExtensionAfterSecondStart:
        case Holder::kJPEGExtensionAfterEmptyPortion:
            WriteJPEG(path);
            break;
    }
    holder == Holder::kScanned ? WritePacketInData(path, guids, nestingPlaceholder)
                               : EmbedXMP(path, guids, nestingPlaceholder);
    const std::string filledNesting =
        nesting + std::string(nestingPlaceholder.size() - nesting.size(), ' ');
    if (extended) {
        // The GUID stands as an attribute: blanks after it fill the placeholder.
        const std::string attribute = "mtKAV5:metatag.guid=\"";
        const std::string written = attribute + guidPlaceholder + "\"";
        const std::string filled = attribute + guid + "\"";
        ReplaceInExtendedXMP(path, written,
                             filled + std::string(written.size() - filled.size(), ' '));
        if (!nesting.empty()) ReplaceInExtendedXMP(path, nestingPlaceholder, filledNesting);
    } else {
        ReplacePlaceholder(path, guidPlaceholder, guid);
        if (!nesting.empty()) ReplacePlaceholder(path, nestingPlaceholder, filledNesting);
    }
    switch (holder) {
        case Holder::kJPEGExtensionAfterBareMarker:
            InsertAfterFirstSegment(path, std::string("\x00\xE1\x00\x04zz", 6));
            break;
        case Holder::kJPEGExtensionAfterSecondStart:
            InsertAfterFirstSegment(path, std::string("\xFF\xD8\x00\x04zz", 6));
            break;
        case Holder::kJPEGExtensionAfterEmptyPortion:
            InsertAfterFirstSegment(path, EmptyFirstPortion(path));
            break;
        case Holder::kMP4Unwrapped:
        case Holder::kMOVUnwrapped:
            Unwrap(path);
            break;
        default:
            break;
    }
}

std::string GUIDLine(const std::string& path) {
    CollectedImage image;
    image.linkPath = PMString(path.c_str());
    return WriteImageGUIDElement(image).GetUTF8String();
}

// This process's virtual memory in KiB under the name /proc gives it ("VmSize", "VmPeak"); 0 where
// it gives none.
long VirtualMemoryKiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
    }
    return 0;
}

void ExpectToolkitReleased() {
    EXPECT_EQ(0, XMPToolkitReady);
    EXPECT_EQ(nullptr, ImageXMPMeta);
    EXPECT_EQ(nullptr, ImageXMPFiles);
}

}  // namespace

TEST(LayoutGUID, IsReadFromThePlacedFilesXMP) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    struct Case {
        const char* name;
        const char* file;
        GUIDs guids;
        std::string expected;
    } cases[] = {
        {"tag before metatag", "both.jpg", {"TAG-1", "META-2"}, "TAG-1"},
        {"empty tag falls to metatag", "empty-tag.tif", {"", "META-2"}, "META-2"},
        {"metatag alone", "metatag.tif", {nullptr, " META &amp; 3 "}, " META &amp;amp; 3 "},
        {"no marker", "none.jpg", {}, ""},
        {"packet scanning only", "scanned.dat", {nullptr, "SCAN-4"}, "SCAN-4"},
        // Markup under a marker is no GUID; the record must stay well-formed XML.
        {"array tag falls to metatag", "array.jpg", {"A", "META-5", TagShape::kArray}, "META-5"},
        {"array tag alone", "array.tif", {"A", nullptr, TagShape::kArray}, ""},
        {"struct tag alone", "struct.dat", {"S", nullptr, TagShape::kStruct}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.file;
        const std::string file = c.file;
        if (file.ends_with(".dat")) {
            WritePacketInData(path, c.guids);
        } else {
            file.ends_with(".jpg") ? WriteJPEG(path) : WriteOnePixelTIFF(path);
            EmbedXMP(path, c.guids);
        }
        EXPECT_EQ("<KAV5_Layout_GUID>" + c.expected + "</KAV5_Layout_GUID>\n", GUIDLine(path));
        ExpectToolkitReleased();
    }
}

// The toolkit parses, copies and serialises a packet recursively: one nested deeper than the limit
// is no XMP, in whichever character form, and one deep enough to overflow the stack is never
// parsed.
TEST(LayoutGUID, PacketsNestedDeeperThanTheLimitGiveNoGUID) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    constexpr int kDeep = testing_support::kStackOverflowingDepth;
    enum class Holder { kTIFF, kTIFFUTF16, kData };
    struct Case {
        const char* file;
        Holder holder;
        int depth;
        std::string expected;
    } cases[] = {
        {"at-limit.tif", Holder::kTIFF, kXMPNestingLimit, "TIFF-1"},
        {"above-limit.tif", Holder::kTIFF, kXMPNestingLimit + 1, ""},
        {"deep.tif", Holder::kTIFF, kDeep, ""},
        {"at-limit.dat", Holder::kData, kXMPNestingLimit, "SCAN-2"},
        {"above-limit.dat", Holder::kData, kXMPNestingLimit + 1, ""},
        {"deep.dat", Holder::kData, kDeep, ""},
        {"at-limit-16.tif", Holder::kTIFFUTF16, kXMPNestingLimit, "WIDE-3"},
        {"deep-16.tif", Holder::kTIFFUTF16, kDeep, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder + "/" + c.file;
        const std::string packet =
            NestedPacket(c.depth, c.expected.empty() ? "HIDDEN" : c.expected);
        switch (c.holder) {
            case Holder::kTIFF:
                WriteOnePixelTIFF(path, packet);
                break;
            case Holder::kData:
                std::ofstream(path, std::ios::binary) << "header\n" << packet << "\ntrailer\n";
                break;
            case Holder::kTIFFUTF16:
                WriteOnePixelTIFF(path, testing_support::AsUTF16LE(packet));
                break;
        }
        EXPECT_EQ("<KAV5_Layout_GUID>" + c.expected + "</KAV5_Layout_GUID>\n", GUIDLine(path));
        ExpectToolkitReleased();
    }
}

// Each place a format keeps its XMP in, with the GUID beside a property that nests as deep as the
// row asks: at the limit the GUID is read, past it nothing is, and the toolkit never parses a
// packet that would overflow its stack.
TEST(LayoutGUID, IsReadFromEveryHolderUnlessItNestsPastTheLimit) {
    const testing_support::TemporaryFolder scratch;
    constexpr int kAbove = kXMPNestingLimit + 1;
    constexpr int kDeep = testing_support::kStackOverflowingDepth;
    const std::vector<int> kEveryDepth = {kShallow, kXMPNestingLimit, kAbove, kDeep};
    struct Case {
        Holder holder;
        const char* file;
        std::vector<int> depths;
    } cases[] = {
        // A JPEG segment holds at most 64 KiB: the deepest packet goes to the extension.
        {Holder::kJPEG, "standard.jpg", {kShallow, kXMPNestingLimit, kAbove}},
        {Holder::kJPEGExtension, "extended.jpg", kEveryDepth},
        {Holder::kJPEGExtensionAfterBareMarker, "bare-marker.jpg", kEveryDepth},
        {Holder::kJPEGExtensionAfterSecondStart, "second-start.jpg", kEveryDepth},
        {Holder::kJPEGExtensionAfterEmptyPortion, "empty-portion.jpg", kEveryDepth},
        {Holder::kMP4, "movie.mp4", kEveryDepth},
        {Holder::kMP4Unwrapped, "unwrapped.mp4", kEveryDepth},
        {Holder::kMOV, "movie.mov", kEveryDepth},
        {Holder::kMOVUnwrapped, "unwrapped.mov", kEveryDepth},
        {Holder::kTIFF, "image.tif", kEveryDepth},
        {Holder::kPNG, "image.png", kEveryDepth},
        {Holder::kScanned, "scanned.dat", kEveryDepth},
    };
    for (const Case& c : cases) {
        for (const int depth : c.depths) {
            SCOPED_TRACE(std::string(c.file) + " nested " + std::to_string(depth));
            const std::string path = scratch.Path() + "/" + c.file;
            const std::string guid = "GUID-" + std::to_string(depth);
            WriteHolder(c.holder, path, guid, depth);
            const std::string expected = depth <= kXMPNestingLimit ? guid : "";
            EXPECT_EQ("<KAV5_Layout_GUID>" + expected + "</KAV5_Layout_GUID>\n", GUIDLine(path));
            ExpectToolkitReleased();
        }
    }
}

// The JPEG handler sets aside the full length the first segment of each extension claims as soon
// as it opens the file: a JPEG with an extension claiming more than it carries is read by packet
// scanning instead, which finds the main packet but joins no extension. A child process, whose
// peak starts afresh, reads the file.
TEST(LayoutGUID, AJPEGExtensionClaimingMoreThanItCarriesIsNotSetAsideFor) {
    const testing_support::TemporaryFolder scratch;
    constexpr uint32_t kClaimed = 1u << 30;
    constexpr long kBoundKiB = kClaimed / 1024 / 4;
    const struct {
        const char* name;
        Holder holder;
        std::string guid;
        std::string expected;
    } cases[] = {
        {"beside a main packet holding the GUID", Holder::kJPEG, "MAIN-1", "MAIN-1"},
        {"beside an extension holding the GUID", Holder::kJPEGExtension, "EXTENDED-2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.Path() + "/claiming.jpg";
        WriteHolder(c.holder, path, c.guid, kShallow);
        InsertAfterFirstSegment(path, ExtensionSegment(std::string(32, 'C'), kClaimed, 0, "<x/>"));
        const std::string expected = "<KAV5_Layout_GUID>" + c.expected + "</KAV5_Layout_GUID>\n";
        EXPECT_EXIT(
            {
                const long before = VirtualMemoryKiB("VmSize");
                const std::string line = GUIDLine(path);
                const long grown = VirtualMemoryKiB("VmPeak") - before;
                std::fprintf(stderr, "read %s, grew by %ld KiB\n", line.c_str(), grown);
                _exit(line == expected && before > 0 && grown < kBoundKiB ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// The toolkit's MPEG handler parses the sidecar beside the file, clip.xmp beside clip.mpg, as it
// opens the file.
TEST(LayoutGUID, AnMPEGFilesSidecarNestedPastTheLimitGivesNoGUID) {
    const testing_support::TemporaryFolder scratch;
    const struct {
        int depth;
        std::string expected;
    } cases[] = {
        {kXMPNestingLimit, "SIDECAR-1"},
        {kXMPNestingLimit + 1, ""},
        {testing_support::kStackOverflowingDepth, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string clip = scratch.Path() + "/clip.mpg";
        WriteWholeFile(clip, std::string("\0\0\x01\xBA", 4) + std::string(100, '\0'));
        WriteWholeFile(scratch.Path() + "/clip.xmp",
                       NestedPacket(c.depth, c.expected.empty() ? "HIDDEN" : c.expected));
        EXPECT_EQ("<KAV5_Layout_GUID>" + c.expected + "</KAV5_Layout_GUID>\n", GUIDLine(clip));
        ExpectToolkitReleased();
    }
}

TEST(LayoutGUID, FilesWithoutXMPGiveTheEmptyElement) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    WriteJPEG(folder + "/plain.jpg");
    std::ofstream(folder + "/text.txt") << "no packet here";
    for (const std::string& path :
         {folder + "/missing.tif", folder + "/plain.jpg", folder + "/text.txt", std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ("<KAV5_Layout_GUID></KAV5_Layout_GUID>\n", GUIDLine(path));
        ExpectToolkitReleased();
    }
}

TEST(LayoutGUID, ImagesInARowEachUseTheToolkitAfresh) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    WriteJPEG(folder + "/a.jpg");
    EmbedXMP(folder + "/a.jpg", {"A", nullptr});
    WriteOnePixelTIFF(folder + "/b.tif");
    EmbedXMP(folder + "/b.tif", {nullptr, "B"});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ("<KAV5_Layout_GUID>A</KAV5_Layout_GUID>\n", GUIDLine(folder + "/a.jpg"));
        ExpectToolkitReleased();
        EXPECT_EQ("<KAV5_Layout_GUID>B</KAV5_Layout_GUID>\n", GUIDLine(folder + "/b.tif"));
        ExpectToolkitReleased();
    }
    // The host's own use of the toolkit is untouched by the reader's terminations.
    sim::MetadataData data;
    data.properties = {{NS_DC, "title", "lang-alt", {"Still"}}};
    EXPECT_NE(std::string::npos, sim::DocumentMetadata(data).Serialize().find("Still"));
}

TEST(ExtractBetween, TakesTheTextAfterTheFirstStartUpToTheNextEnd) {
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* expected;
    } cases[] = {
        {"<a>x</a>", "<a>", "</a>", "x"},
        {"<b>y</b>", "<a>", "</a>", ""},
        {"<a>rest of text", "<a>", "</a>", "rest of text"},
        {"</a><a>one</a><a>two</a>", "<a>", "</a>", "one"},
        {"mtKAV5:metatag.guid=\"G-7\" other=\"z\"", "mtKAV5:metatag.guid=\"", "\"", "G-7"},
        {"<a> spaced &amp; </a>", "<a>", "</a>", " spaced &amp; "},
        {"abc", "", "b", "a"},
        {"abc", "b", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, ExtractBetween(c.text, c.start, c.end));
    }
}

TEST(ReadXMPPacket, LeavesTheOutputUntouchedWithoutAFile) {
    ASSERT_TRUE(SXMPMeta::Initialize());
    ASSERT_TRUE(TXMPFiles<std::string>::Initialize(0));
    {
        SXMPMeta meta;
        TXMPFiles<std::string> files;
        ImageXMPMeta = &meta;
        ImageXMPFiles = &files;
        std::string packet = "untouched";
        ReadXMPPacket("/nonexistent/file.tif", 0x05, packet);
        EXPECT_EQ("untouched", packet);
        ImageXMPMeta = nullptr;
        ImageXMPFiles = nullptr;
    }
    TXMPFiles<std::string>::Terminate();
    SXMPMeta::Terminate();
}
