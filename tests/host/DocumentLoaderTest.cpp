/*
 * Tests sim::LoadLayoutDocument, which turns a JSON layout file into sim::LayoutData or throws
 * sim::DocumentError. Most tests write a document into a temporary folder, load it, and compare
 * the error text after the file-path prefix with a message that names the JSON path of the bad
 * value. The refusal tests then load the values exactly at each limit, so every boundary is shown
 * to be inclusive. Other tests check that only regular files up to sim::kDocumentFileLimit are
 * read, and how a good document's paths, defaults and text are resolved. Some anchored chains are
 * also opened in a sim::Host session.
 */
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Host.h"
#include "document/AnchorNesting.h"
#include "document/DocumentLoader.h"
#include "support/LayoutFixture.h"
#include "support/NestedPackets.h"
#include "support/TemporaryFolder.h"
#include "support/TestHost.h"
#include "xmpnesting/XMPNesting.h"

namespace {

using testing_support::WriteDocumentFile;

// Returns the error message with the file path cut from its front. The EXPECT_EQ checks that the
// path really begins the message. A document that loads returns "(no error)", which can never
// equal an expected text, since all of those begin with ": " or ".".
std::string LoadError(const std::string& json) {
    const testing_support::TemporaryFolder folder;
    const std::string path = WriteDocumentFile(folder, json);
    try {
        sim::LoadLayoutDocument(path);
    } catch (const sim::DocumentError& e) {
        const std::string message = e.what();
        EXPECT_EQ(0u, message.find(path)) << message;
        return message.substr(path.size());
    }
    return "(no error)";
}

// One refusal case: the document text, and how its message should begin after the file name.
struct BadDocument {
    const char* json;
    const char* expected;  // what the message says after the file name
};

// Expected texts are matched only as prefixes, so a case may give just the start. For example,
// "metadata.packet names no file (" leaves out the resolved path in the parentheses.
TEST(DocumentLoader, RefusesBadDocumentsNamingTheFileAndTheBadValue) {
    // A missing "format" gets the same message as a wrong one. The overflowing 1e309 gets its own
    // parser message, not the syntax-error one. In the "circle" case the image and rectangle come
    // first and are valid, so items[2] is the first bad kind.
    const BadDocument cases[] = {
        {"{\"format\": 1,\n  \"spreads\": [}", ": not valid JSON at line 2, column 15"},
        {"", ": not valid JSON at line 1, column 1"},
        {R"({"format": 1, "spreads": [{"pages": [{"width": 1e309, "height": 5}]}]})",
         ": not readable as JSON: number overflow parsing '1e309'"},
        {R"({"format": 2})", ": format must be 1"},
        {R"({"spreads": []})", ": format must be 1"},
        {R"([1])", ": (document) must be an object"},
        {R"({"format": 1, "spreads": [{"pages": [], "items": [{"kind": "image", "bounds": [0,0,1,1]},
            {"kind": "rectangle", "bounds": [0,0,1,1]}, {"kind": "circle", "bounds": [0,0,1,1]}]}]})",
         ": spreads[0].items[2].kind is not a known kind (\"circle\")"},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "rectangle", "bounds": [0,0,1]}]}]})",
         ": spreads[0].items[0].bounds must be four numbers"},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "rectangle", "bounds": [0,0,1,"2"]}]}]})",
         ": spreads[0].items[0].bounds must be four numbers"},
        {R"({"format": 1, "masters": [{"items": [{"kind": "group", "items": [
            {"kind": "image", "bounds": 5}]}]}]})",
         ": masters[0].items[0].items[0].bounds must be four numbers"},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "text", "bounds": [0,0,1,1], "story": 1}]}],
            "stories": [{"text": "a"}]})",
         ": spreads[0].items[0].story names no story (there are 1)"},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "text", "bounds": [0,0,1,1], "story": -1}]}],
            "stories": [{"text": "a"}]})",
         ": spreads[0].items[0].story must be a whole number of at least 0"},
        {R"({"format": 1, "stories": [{"text": "a", "anchored": [{"kind": "text", "bounds": [0,0,1,1],
            "story": 3}]}]})",
         ": stories[0].anchored[0].story names no story (there are 1)"},
        {R"({"format": 1, "spreads": [{"pages": [{"width": 10, "height": 10, "inner": [0, 0]}]}]})",
         ": spreads[0].pages[0].inner must be four numbers"},
        {R"({"format": 1, "spreads": [{"pages": [{"width": 10}]}]})",
         ": spreads[0].pages[0].height is missing"},
        {R"({"format": 1, "metadata": {"packet": "missing.xmp"}})",
         ": metadata.packet names no file ("},
    };
    for (const BadDocument& c : cases) {
        const std::string message = LoadError(c.json);
        EXPECT_EQ(0u, message.find(c.expected)) << c.json << "\n gave: " << message;
    }
}

// One spread whose one item is a rectangle inside groups nested depth deep.
std::string NestedGroups(int depth) {
    // Opens depth groups, places the rectangle, then closes them. NestedGroups(2) puts the
    // rectangle at spreads[0].items[0].items[0].items[0], under two groups.
    std::string json = R"({"format": 1, "spreads": [{"items": [)";
    for (int i = 0; i < depth; ++i) json += R"({"kind": "group", "items": [)";
    json += R"({"kind": "rectangle", "bounds": [0, 0, 1, 1]})";
    for (int i = 0; i < depth; ++i) json += "]}";
    return json + "]}]}";
}

// The column count is spliced in as raw JSON text, so values beyond int, such as 2147483647, can
// be tried.
std::string TextFrameWithColumns(const std::string& columns) {
    return R"({"format": 1, "stories": [{"text": "a"}], "spreads": [{"items": [{"kind": "text",
        "bounds": [0, 0, 100, 100], "story": 0, "columns": )" +
           columns + "}]}]}";
}

// A document whose metadata set one property at the path.
std::string PropertyAtPath(const std::string& path) {
    // The property carries no "type"; ReadsAGoodDocument shows that such a property loads as
    // "simple".
    return R"({"format": 1, "metadata": {"properties": [{"ns": "http://ns.adobe.com/xap/1.0/",
        "path": ")" +
           path + R"(", "value": "v"}]}})";
}

TEST(DocumentLoader, RefusesNestingAndCountsBeyondItsLimits) {
    // For NestedGroups(kMostNestedGroups + 1), the last group sits at spreads[0].items[0] followed
    // by kMostNestedGroups steps of ".items[0]". The message names that group's ".items". The
    // "100" in the text is literal, so it must change together with sim::kMostNestedGroups.
    std::string deepest = ": spreads[0].items[0]";
    for (int i = 0; i < sim::kMostNestedGroups; ++i) deepest += ".items[0]";
    deepest += ".items nests groups deeper than 100 levels";
    // Columns run from 1 to 100 inclusive; 0, 101 and 2147483647 all get this same message.
    const std::string columns =
        ": spreads[0].items[0].columns must be a whole number from 1 to 100";
    const std::string deepProperty = ": metadata.properties[0].path nests deeper than 100 levels";
    const struct {
        std::string json;
        std::string expected;
    } cases[] = {
        {NestedGroups(sim::kMostNestedGroups + 1), deepest},
        {NestedGroups(100000), deepest},
        {TextFrameWithColumns("101"), columns},
        {TextFrameWithColumns("2147483647"), columns},
        {TextFrameWithColumns("0"), columns},
        {PropertyAtPath(testing_support::NestedPropertyPath(kXMPNestingLimit + 1)), deepProperty},
        {PropertyAtPath(testing_support::NestedPropertyPath(60000)), deepProperty},
    };
    for (const auto& c : cases) {
        // Only the first 120 characters are traced, so a failure on the 100000-deep document stays
        // readable.
        SCOPED_TRACE(c.json.substr(0, 120));
        EXPECT_EQ(c.expected, LoadError(c.json));
    }
    const testing_support::TemporaryFolder folder;
    // Exactly at each limit the document loads: kMostNestedGroups groups, 100 columns, and
    // kXMPNestingLimit property levels.
    for (const std::string& json :
         {NestedGroups(sim::kMostNestedGroups), TextFrameWithColumns("100"),
          PropertyAtPath(testing_support::NestedPropertyPath(kXMPNestingLimit))}) {
        EXPECT_NO_THROW(sim::LoadLayoutDocument(WriteDocumentFile(folder, json)));
    }
}

// Stories 0 to count - 1, each shown by a frame anchored in the next; the last on the spread.
std::string AnchoredChain(int count) {
    // Story i (for i above 0) anchors a frame that shows story i - 1. AnchoredChain(3) gives: the
    // spread shows story 2, story 2 anchors story 1, and story 1 anchors story 0. Story 0
    // therefore lies count - 1 levels deep.
    std::string stories;
    for (int i = 0; i < count; ++i) {
        const std::string anchored =
            i == 0 ? ""
                   : R"(, "anchored": [{"kind": "text", "bounds": [10, 10, 90, 50], "story": )" +
                         std::to_string(i - 1) + "}]";
        // A comma goes before every story but the first.
        stories += std::string(i ? ", " : "") + R"({"text": "story )" + std::to_string(i) + "\"" +
                   anchored + "}";
    }
    // The single frame on the spread shows the last story, count - 1, which starts the chain.
    return R"({"format": 1, "spreads": [{"pages": [{"width": 200, "height": 200}], "items": [
        {"kind": "text", "bounds": [10, 10, 90, 50], "story": )" +
           std::to_string(count - 1) + R"(}]}], "stories": [)" + stories + "]}";
}

// A story may not show itself among its anchored items, directly or through other stories, and
// anchored frames nest at most 100 levels: the frame that closes the cycle or lies too deep is
// named.
TEST(DocumentLoader, RefusesAnchoredFramesInACycleOrNestedTooDeep) {
    const std::string cycle = ": anchored frames may not form a cycle";
    const std::string tooDeep = ".story nests anchored frames deeper than 100 levels";
    const struct {
        std::string json;
        std::string expected;
    } cases[] = {
        {R"({"format": 1, "spreads": [{"pages": [{"width": 200, "height": 200}], "items": []}],
            "stories": [{"text": "only in itself", "anchored": [
              {"kind": "text", "bounds": [10, 10, 90, 50], "story": 0}]}]})",
         ": stories[0].anchored[0].story shows the story it is anchored in" + cycle},
        // Beside a frame on the spread, inside an anchored group.
        {R"({"format": 1, "spreads": [{"items": [{"kind": "text", "bounds": [0, 0, 9, 9], "story": 0}]}],
            "stories": [{"text": "a", "anchored": [{"kind": "rectangle", "bounds": [0, 0, 1, 1]},
              {"kind": "group", "items": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 0}]}]}]})",
         ": stories[0].anchored[1].items[0].story shows the story it is anchored in" + cycle},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "text", "bounds": [0, 0, 9, 9], "story": 0}]}],
            "stories": [
              {"text": "a", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 1}]},
              {"text": "b", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 0}]}]})",
         ": stories[1].anchored[0].story shows story 0, which anchors this story in turn" + cycle},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "text", "bounds": [0, 0, 9, 9], "story": 3}]}],
            "stories": [
              {"text": "a", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 1}]},
              {"text": "b", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 2}]},
              {"text": "c", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 0}]},
              {"text": "d", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 1}]}]})",
         ": stories[2].anchored[0].story shows story 0, which anchors this story in turn" + cycle},
        // Story 0 lies 101 levels deep; in the long chain, story 19898 is the first that does.
        {AnchoredChain(sim::kMostNestedAnchors + 2), ": stories[1].anchored[0]" + tooDeep},
        {AnchoredChain(20000), ": stories[19899].anchored[0]" + tooDeep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 300));
        EXPECT_EQ(c.expected, LoadError(c.json));
    }
    // The deepest chain, and a story anchored in two stories of which one lies deeper.
    const testing_support::TemporaryFolder folder;
    // AnchoredChain(kMostNestedAnchors + 1) puts story 0 exactly at the limit. In the second
    // document, story 2 is reached both from story 0 (one level) and through story 1 (two levels).
    // A story reached by two paths is not a cycle.
    for (const std::string& json :
         {AnchoredChain(sim::kMostNestedAnchors + 1), std::string(R"({"format": 1,
            "spreads": [{"items": [{"kind": "text", "bounds": [0, 0, 9, 9], "story": 0}]}],
            "stories": [
              {"text": "a", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 1},
                                         {"kind": "text", "bounds": [0, 0, 1, 1], "story": 2}]},
              {"text": "b", "anchored": [{"kind": "text", "bounds": [0, 0, 1, 1], "story": 2}]},
              {"text": "c"}]})")}) {
        // Opening each layout in a default host session shows that the session also accepts what
        // the loader passed.
        const sim::LayoutData layout = sim::LoadLayoutDocument(WriteDocumentFile(folder, json));
        sim::Host host{sim::HostOptions{}};
        host.GetSession().OpenDocument(layout);
    }
}

// One text frame of a story "ab" with the given members, on a page of the given members.
std::string FrameOnPage(const std::string& frameMembers,
                        const std::string& pageMembers = R"("width": 100, "height": 100)") {
    // The frame shows story 0, "ab". The page is 100 by 100 unless other page members are given.
    return R"({"format": 1, "stories": [{"text": "ab"}], "spreads": [{"pages": [{)" + pageMembers +
           R"(}], "items": [{"kind": "text", "story": 0, )" + frameMembers + "}]}]}";
}

// Geometry whose widths, centres or places on the pasteboard would not be finite, inverted
// bounds and insets that do not fit are refused; so is a story no frame shows.
TEST(DocumentLoader, RefusesGeometryTheHostCannotHoldAndStoriesNoFrameShows) {
    // Coordinates must lie within plus or minus 10000000, inclusive: 10000000.5 is refused, while
    // 1e7 loads below. Bounds are left, top, right, bottom, so [10, 0, 0, 10] and [0, 10, 10, 0]
    // are each inverted.
    const std::string range = " must be four numbers from -10000000 to 10000000";
    const std::string inverted = " must not be inverted (left beyond right or top below bottom)";
    const struct {
        std::string json;
        std::string expected;
    } cases[] = {
        {FrameOnPage(R"("bounds": [-1e308, 0, 1e308, 10])"),
         ": spreads[0].items[0].bounds" + range},
        {FrameOnPage(R"("bounds": [0, 0, 10000000.5, 10])"),
         ": spreads[0].items[0].bounds" + range},
        {FrameOnPage(R"("bounds": [0, -2e7, 10, 10])"), ": spreads[0].items[0].bounds" + range},
        {FrameOnPage(R"("bounds": [10, 0, 0, 10])"), ": spreads[0].items[0].bounds" + inverted},
        {FrameOnPage(R"("bounds": [0, 10, 10, 0])"), ": spreads[0].items[0].bounds" + inverted},
        {FrameOnPage(R"("bounds": [0, 0, 100, 50], "inset": [60, 0, 41, 0])"),
         ": spreads[0].items[0].inset is wider or taller than its frame"},
        {FrameOnPage(R"("bounds": [0, 0, 100, 50], "inset": [0, 1e300, 0, 0])"),
         ": spreads[0].items[0].inset is wider or taller than its frame"},
        {FrameOnPage(R"("bounds": [0, 0, 1, 1])", R"("width": 1e308, "height": 10)"),
         ": spreads[0].pages[0].width must be above 0 and at most 10000000"},
        {FrameOnPage(R"("bounds": [0, 0, 1, 1])",
                     R"("width": 10, "height": 10, "inner": [5, 0, 0, 10])"),
         ": spreads[0].pages[0].inner" + inverted},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "group", "bounds": [0, 0, 1, 1e9], "items": []}]}]})",
         ": spreads[0].items[0].bounds" + range},
        {R"({"format": 1, "stories": [{"text": "a", "anchored": [{"kind": "rectangle", "bounds": [0, 0, -1, 1]}]}],
            "spreads": [{"items": [{"kind": "text", "story": 0, "bounds": [0, 0, 1, 1]}]}]})",
         ": stories[0].anchored[0].bounds" + inverted},
        {R"({"format": 1, "stories": [{"text": "a"}, {"text": "b"}],
            "spreads": [{"items": [{"kind": "text", "story": 0, "bounds": [0, 0, 1, 1]}]}]})",
         ": stories[1] is shown by no text frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(c.expected, LoadError(c.json));
    }
    // At the edges: the farthest coordinates, a frame of no size, an inset filling its frame, a
    // story shown only by a frame anchored in another story.
    const testing_support::TemporaryFolder folder;
    for (const std::string& json : {
             // Each edge case loads: a page and inner area at the farthest coordinates, a
             // zero-size frame with zero inset, an inset that exactly fills its frame, and a story
             // shown only through a frame anchored in another story.
             FrameOnPage(R"("bounds": [-1e7, -1e7, 1e7, 1e7])",
                         R"("width": 1e7, "height": 1e7, "inner": [-1e7, 0, 0, 1e7])"),
             FrameOnPage(R"("bounds": [5, 5, 5, 5], "inset": [0, 0, 0, 0])"),
             FrameOnPage(R"("bounds": [0, 0, 100, 50], "inset": [60, 25, 40, 25])"),
             std::string(R"({"format": 1, "stories": [{"text": "a", "anchored": [{"kind": "text",
                 "story": 1, "bounds": [0, 0, 1, 1]}]}, {"text": "b"}],
                 "spreads": [{"items": [{"kind": "text", "story": 0, "bounds": [0, 0, 1, 1]}]}]})"),
         }) {
        EXPECT_NO_THROW(sim::LoadLayoutDocument(WriteDocumentFile(folder, json))) << json;
    }
}

// A pipe would be waited on and a device read for ever: only regular files are read, up to the
// limit.
TEST(DocumentLoader, ReadsOnlyRegularFilesUpToTheLimit) {
    const testing_support::TemporaryFolder scratch;
    const std::string folder = scratch.Path();
    // ASSERT stops the test if the pipe cannot be made, so no case runs against a path that is not
    // there.
    ASSERT_EQ(0, ::mkfifo((folder + "/pipe.json").c_str(), 0600));
    std::filesystem::create_directory(folder + "/folder.json");
    // The link points at /dev/zero, and the expected reason calls it a device. So the loader
    // judges the link's target, not the link itself.
    std::filesystem::create_symlink("/dev/zero", folder + "/zero.json");
    const std::string large = WriteDocumentFile(scratch, R"({"format": 1})", "large.json");
    // resize_file makes the file one byte over the limit. The reason text says "64 MiB" literally,
    // tying it to sim::kDocumentFileLimit.
    std::filesystem::resize_file(large, sim::kDocumentFileLimit + 1);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder + "/pipe.json", "it is a pipe, not a regular file"},
        {folder + "/zero.json", "it is a device, not a regular file"},
        {folder + "/folder.json", "it is a folder, not a file"},
        {large, "it is larger than 64 MiB"},
    };
    // Unlike LoadError, this compares the whole message. ADD_FAILURE marks any path that loads
    // without throwing.
    for (const auto& c : cases) {
        try {
            sim::LoadLayoutDocument(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const sim::DocumentError& e) {
            EXPECT_EQ(c.path + ": cannot be read: " + c.reason, e.what());
        }
    }
    // Trimmed to exactly the limit, the same file is expected to load.
    std::filesystem::resize_file(large, sim::kDocumentFileLimit);
    EXPECT_NO_THROW(sim::LoadLayoutDocument(large));
}

TEST(DocumentLoader, RefusesAFileThatCannotBeOpened) {
    // Only the error type is checked here, not the message.
    EXPECT_THROW(sim::LoadLayoutDocument("/nonexistent/doc.json"), sim::DocumentError);
}

TEST(DocumentLoader, ReadsAGoodDocument) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    // The packet is an empty xmpmeta element in the XMP meta namespace; it only has to exist
    // beside the document.
    std::ofstream(folder + "/doc.xmp") << "<x:xmpmeta xmlns:x=\"" << NS_XMP_META << "\"/>";
    const std::string path = folder + "/doc.json";
    std::ofstream(path) << R"({
      "format": 1, "name": "catalogue.ldoc",
      "metadata": {"packet": "doc.xmp", "properties": [
        {"ns": "http://purl.org/dc/elements/1.1/", "path": "creator", "type": "seq", "values": ["A", "B"]},
        {"ns": "http://ns.adobe.com/xap/1.0/", "path": "CreatorTool", "value": "Tool"}]},
      "spreads": [{"pages": [{"width": 600, "height": 800}, {"width": 500, "height": 700, "inner": [1, 2, 3, 4]}],
                   "items": [
        {"kind": "image", "bounds": [36, 72, 300, 400],
         "links": [{"path": "links/logo.tif", "name": "logo & mark.tif"}, {"path": "/Volumes/Share/a.tif"}]},
        {"kind": "text", "bounds": [36, 420, 300, 600], "story": 0, "columns": 2, "span": 5},
        {"kind": "group", "items": [{"kind": "rectangle", "bounds": [0, 0, 10, 10]},
                                    {"kind": "rectangle", "bounds": [-5, 4, 8, 20]}]}]}],
      "masters": [{"pages": [{"width": 600, "height": 800}], "items": []}],
      "stories": [{"text": "Spring \u00e9\ud83d\ude00", "anchored": [{"kind": "rectangle", "bounds": [1, 2, 3, 4]}]}]
    })";
    // "packet" and the first link path are relative, so they are expected joined onto the
    // document's folder. The absolute link path stays as written.
    const sim::LayoutData layout = sim::LoadLayoutDocument(path);
    EXPECT_EQ("catalogue.ldoc", layout.name);
    EXPECT_EQ(folder, layout.folder);
    EXPECT_EQ(folder + "/doc.xmp", layout.metadata.packetPath);
    ASSERT_EQ(2u, layout.metadata.properties.size());
    EXPECT_EQ("seq", layout.metadata.properties[0].type);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), layout.metadata.properties[0].values);
    // The CreatorTool property has no "type" and loads as "simple"; the creator property keeps its
    // "seq" type and both values.
    EXPECT_EQ("simple", layout.metadata.properties[1].type);
    ASSERT_EQ(1u, layout.spreads.size());
    const sim::SpreadData& spread = layout.spreads[0];
    ASSERT_EQ(2u, spread.pages.size());
    // The first page has no "inner", so it gets {0, 0, width, height}, here {0, 0, 600, 800}. The
    // second page keeps its given inner area.
    EXPECT_EQ((sim::Bounds{0, 0, 600, 800}), spread.pages[0].inner);
    EXPECT_EQ((sim::Bounds{1, 2, 3, 4}), spread.pages[1].inner);
    ASSERT_EQ(3u, spread.items.size());
    const sim::ItemData& image = spread.items[0];
    EXPECT_EQ(sim::ItemData::Kind::kImage, image.kind);
    ASSERT_EQ(2u, image.links.size());
    EXPECT_EQ(folder + "/links/logo.tif", image.links[0].path);
    EXPECT_EQ("logo & mark.tif", image.links[0].name);
    EXPECT_EQ("/Volumes/Share/a.tif", image.links[1].path);
    // The second link has no "name", so it takes the last part of its path, "a.tif".
    EXPECT_EQ("a.tif", image.links[1].name);
    const sim::ItemData& text = spread.items[1];
    EXPECT_EQ(0, text.story);
    EXPECT_EQ(2, text.columns);
    EXPECT_EQ(5, text.span);
    // The group has no bounds of its own and gets the union of its children's. [0, 0, 10, 10] and
    // [-5, 4, 8, 20] give [-5, 0, 10, 20].
    EXPECT_EQ((sim::Bounds{-5, 0, 10, 20}), spread.items[2].bounds);
    EXPECT_EQ(2u, spread.items[2].items.size());
    ASSERT_EQ(1u, layout.masters.size());
    ASSERT_EQ(1u, layout.stories.size());
    // The JSON escapes, including the surrogate pair, are decoded into UTF-16 text: "é" followed
    // by U+1F600.
    EXPECT_EQ(u"Spring \u00e9\U0001F600", layout.stories[0].text);
    EXPECT_EQ(1u, layout.stories[0].anchored.size());
}

}  // namespace
