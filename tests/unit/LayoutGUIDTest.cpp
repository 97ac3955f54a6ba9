// The layout GUID read from the XMP of placed files, which the XMP toolkit writes at test time.
#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentMetadata.h"
#include "preview/LayoutGUID.h"
#include "support/NestedPackets.h"
#include "support/TemporaryFolder.h"
#include "support/TestHost.h"
#include "support/TestImages.h"
#include "xmpnesting/XMPNesting.h"

using testing_support::kMetatagNamespace;
using testing_support::NestedPacket;
using testing_support::WriteOnePixelTIFF;

namespace {

constexpr char kTagNamespace[] = "http://ns.example.com/layout-tag/";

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
XmpPtr MakeXMP(const GUIDs& guids) {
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
void EmbedXMP(const std::string& path, const GUIDs& guids) {
    XmpPtr xmp = MakeXMP(guids);
    XmpFilePtr file = xmp_files_open_new(path.c_str(), XMP_OPEN_FORUPDATE);
    ASSERT_NE(nullptr, file) << path;
    EXPECT_TRUE(xmp_files_put_xmp(file, xmp));
    xmp_files_close(file, XMP_CLOSE_NOOPTION);
    xmp_files_free(file);
    xmp_free(xmp);
}

// A file of no format the toolkit knows, with a serialised packet among other bytes.
void WritePacketInData(const std::string& path, const GUIDs& guids) {
    XmpPtr xmp = MakeXMP(guids);
    XmpStringPtr packet = xmp_string_new();
    xmp_serialize(xmp, packet, 0, 0);
    std::ofstream(path, std::ios::binary) << "custom data header\n"
                                          << xmp_string_cstr(packet) << "\ncustom data trailer\n";
    xmp_string_free(packet);
    xmp_free(xmp);
}

// A JPEG whose main packet holds the GUID and announces extended XMP, which follows in extension
// segments of at most 60,000 bytes each.
void WriteJPEGWithExtendedXMP(const std::string& path, const std::string& guid,
                              const std::string& extended) {
    WriteJPEG(path);
    std::ifstream in(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string extensionGUID(32, 'A');
    const std::string main =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
        "rdf:about=\"\" xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\" xmlns:mtKAV5=\"" +
        std::string(kMetatagNamespace) + "\" xmpNote:HasExtendedXMP=\"" + extensionGUID +
        "\"><mtKAV5:metatag.guid>" + guid +
        "</mtKAV5:metatag.guid></rdf:Description></rdf:RDF></x:xmpmeta>";
    auto bigEndian32 = [](size_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    auto app1 = [](const std::string& content) {
        const size_t length = content.size() + 2;
        return std::string("\xFF\xE1") + static_cast<char>(length >> 8) +
               static_cast<char>(length & 0xFF) + content;
    };
    std::string segments = app1(std::string("http://ns.adobe.com/xap/1.0/") + '\0' + main);
    constexpr size_t kPortion = 60000;
    for (size_t offset = 0; offset < extended.size(); offset += kPortion) {
        segments += app1(std::string("http://ns.adobe.com/xmp/extension/") + '\0' + extensionGUID +
                         bigEndian32(extended.size()) + bigEndian32(offset) +
                         extended.substr(offset, kPortion));
    }
    std::ofstream(path, std::ios::binary) << image.substr(0, 2) << segments << image.substr(2);
}

// A QuickTime movie whose XMP stands in its movie box, where the toolkit's handler looks for it.
void WriteQuickTimeMovie(const std::string& path, const std::string& packet) {
    auto box = [](const char* type, const std::string& content) {
        const size_t size = content.size() + 8;
        return std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                           static_cast<char>(size >> 8), static_cast<char>(size)} +
               type + content;
    };
    std::ofstream(path, std::ios::binary)
        << box("ftyp", "qt  " + std::string(4, '\0') + "qt  ")
        << box("moov", box("mvhd", std::string(100, '\0')) + box("udta", box("XMP_", packet)));
}

// The packet without its "<?xpacket ...?>" header and trailer.
std::string Unwrapped(const std::string& packet) {
    const size_t start = packet.find("?>") + 2;
    return packet.substr(start, packet.rfind("<?xpacket end") - start);
}

std::string GUIDLine(const std::string& path) {
    CollectedImage image;
    image.linkPath = PMString(path.c_str());
    return WriteImageGUIDElement(image).GetUTF8String();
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
// is no XMP, wherever it stands, and one deep enough to overflow the stack is never parsed.
TEST(LayoutGUID, PacketsNestedDeeperThanTheLimitGiveNoGUID) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    constexpr int kDeep = testing_support::kStackOverflowingDepth;
    enum class Holder { kTIFF, kTIFFUTF16, kData, kJPEGExtension, kMovie, kMovieUnwrapped };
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
        // The extension is never parsed: the main packet's GUID stands.
        {"extended.jpg", Holder::kJPEGExtension, kDeep, "MAIN-4"},
        // The movie handler parses a packet only when asked for it: movies are scanned.
        {"at-limit.mov", Holder::kMovie, kXMPNestingLimit, "MOVIE-5"},
        {"deep.mov", Holder::kMovie, kDeep, ""},
        {"deep-unwrapped.mov", Holder::kMovieUnwrapped, kDeep, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder + "/" + c.file;
        const std::string guid = c.expected.empty() ? "HIDDEN" : c.expected;
        const std::string packet = NestedPacket(c.depth, guid);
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
            case Holder::kJPEGExtension:
                WriteJPEGWithExtendedXMP(path, guid, NestedPacket(c.depth));
                break;
            case Holder::kMovie:
                WriteQuickTimeMovie(path, packet);
                break;
            case Holder::kMovieUnwrapped:
                WriteQuickTimeMovie(path, Unwrapped(packet));
                break;
        }
        EXPECT_EQ("<KAV5_Layout_GUID>" + c.expected + "</KAV5_Layout_GUID>\n", GUIDLine(path));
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
