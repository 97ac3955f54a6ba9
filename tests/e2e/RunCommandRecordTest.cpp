// preview-host run: the record it reports and writes out, whatever text the document holds, and
// the record file when there is no record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/AnchorNesting.h"
#include "document/DocumentMetadata.h"
#include "document/StoredRecord.h"
#include "support/RecordCheck.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"

using testing_support::CommandResult;
using testing_support::ReadWholeFile;
using testing_support::RunShell;
using testing_support::WriteWholeFile;

namespace {

class RunCommandRecordTest : public ::testing::Test {
protected:
    CommandResult Run(const std::string& document, const std::string& arguments) {
        return RunShell(std::string(PREVIEW_HOST_PATH) + " run " + document + " --plugin " +
                        PLUGIN_PATH + " --prefs " + folder + "/prefs " + arguments);
    }
    // One page with an image and a text frame; the texts are JSON string contents.
    std::string WriteDocument(const std::string& linkName, const std::string& linkFile,
                              const std::string& story) {
        const std::string path = folder + "/doc.json";
        WriteWholeFile(path,
                       "{\"format\": 1, \"name\": \"doc.ldoc\", \"spreads\": [{\"pages\": "
                       "[{\"width\": 200, \"height\": 100}], \"items\": ["
                       "{\"kind\": \"image\", \"bounds\": [10, 10, 50, 50], \"links\": "
                       "[{\"path\": \"" +
                           linkFile + "\", \"name\": \"" + linkName +
                           "\"}]}, "
                           "{\"kind\": \"text\", \"bounds\": [60, 10, 190, 90], \"story\": 0}]}], "
                           "\"stories\": [{\"text\": \"" +
                           story + "\"}]}");
        return path;
    }

    testing_support::TemporaryFolder scratch;
    std::string folder = scratch.Path();
};

// U+FFFE and U+FFFF, which the XMP toolkit refuses, are left out of every text the record holds;
// DEL, which XML allows, stays, and the toolkit stores it as a blank of the same length, which is
// what the record read back holds. The record is stored whole, the report gives its size, and the
// document's packet, read again, holds the same record. (The metadata values never hold them:
// the toolkit refuses the first two there and makes control characters and DEL blanks.)
TEST_F(RunCommandRecordTest, TextTheToolkitCannotHoldIsLeftOutOfAWholeRecord) {
    const std::string unfit = "A\\ufffeB\\uffffC\\u007fD";
    struct Case {
        const char* where;
        std::string linkName, linkFile, story;
        std::string element;
    } cases[] = {
        {"story", "name", "a.tif", unfit, "<Data>ABC D</Data>"},
        {"link name", unfit, "a.tif", "Story", "<Name>ABC D</Name>"},
        {"link path", "name", unfit + ".tif", "Story", "<Path>" + folder + "/ABC D.tif</Path>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string document = WriteDocument(c.linkName, c.linkFile, c.story);
        const CommandResult result =
            Run(document, "--xmp-out " + folder + "/out.xmp --record-out " + folder + "/out.xml");
        ASSERT_EQ(0, result.status) << result.output;
        const std::string record = ReadWholeFile(folder + "/out.xml");
        EXPECT_NE(std::string::npos, record.find(c.element)) << record;
        testing_support::ExpectSoundRecord(record, {.documentPages = 1});
        EXPECT_NE(std::string::npos,
                  result.output.find("record: " + std::to_string(record.size()) +
                                     " bytes in 1 properties (coreMeta1 to coreMeta1)\n"))
            << result.output;

        sim::MetadataData packet;
        packet.packetPath = folder + "/out.xmp";
        const sim::StoredRecord stored = sim::ReadStoredRecord(sim::DocumentMetadata(packet));
        EXPECT_EQ(1, stored.pieces);
        EXPECT_TRUE(record == stored.text);
    }
}

// A run that leaves no record empties the record file, so that a script never reads an older
// record as this run's; the report says so.
TEST_F(RunCommandRecordTest, WithoutARecordTheRecordFileIsEmptied) {
    const std::string document = WriteDocument("name", "a.tif", "Story");
    const std::string recordFile = folder + "/out.xml";
    CommandResult result = Run(document, "--record-out " + recordFile);
    ASSERT_EQ(0, result.status) << result.output;
    ASSERT_EQ(0u, ReadWholeFile(recordFile).find("<coreMeta>"));

    result = Run(document, "--set embed=false --record-out " + recordFile);
    ASSERT_EQ(0, result.status) << result.output;
    EXPECT_EQ("", ReadWholeFile(recordFile));
    EXPECT_NE(std::string::npos, result.output.find("no coreMeta record in the document\n"))
        << result.output;
    EXPECT_NE(std::string::npos,
              result.output.find("no record: empty file written to " + recordFile + "\n"))
        << result.output;

    // Whole or not at all, as every output file: a folder is refused and left as it is.
    std::filesystem::create_directory(folder + "/folder.xml");
    result = Run(document, "--set embed=false --record-out " + folder + "/folder.xml");
    EXPECT_EQ(2, result.status) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("it is a folder")) << result.output;
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/folder.xml"));
}

// Stories 0 to last, each shown by a frame anchored in the next, the last by a frame on the page,
// so that story 0 lies `last` levels deep: the deepest chain a document may hold is loaded and
// recorded whole. A story shown only by a frame anchored in itself would be on no page and missing
// from the record: the document is refused.
TEST_F(RunCommandRecordTest, AnchoredStoriesAreRecordedAsDeepAsTheyMayNest) {
    const int last = sim::kMostNestedAnchors;
    std::string stories;
    for (int k = 0; k <= last; ++k) {
        stories += std::string(k ? ", " : "") + "{\"text\": \"story " + std::to_string(k) + "\"";
        if (k > 0) {
            stories += R"(, "anchored": [{"kind": "text", "bounds": [10, 10, 90, 50], "story": )" +
                       std::to_string(k - 1) + "}]";
        }
        stories += "}";
    }
    const std::string chain = folder + "/chain.json";
    WriteWholeFile(chain, R"({"format": 1, "spreads": [{"pages": [{"width": 200, "height": 200}],
        "items": [{"kind": "text", "bounds": [10, 10, 90, 50], "story": )" +
                              std::to_string(last) + R"(}]}], "stories": [)" + stories + "]}");
    const CommandResult result = Run(chain, "--record-out " + folder + "/out.xml");
    ASSERT_EQ(0, result.status) << result.output;
    const std::string record = ReadWholeFile(folder + "/out.xml");
    for (int k = 0; k <= last; ++k) {
        EXPECT_NE(std::string::npos,
                  record.find("<Data>story " + std::to_string(k) + "</Data>\n<Location>"))
            << k;
    }

    const std::string itself = folder + "/itself.json";
    WriteWholeFile(itself, R"({"format": 1, "spreads": [{"pages": [{"width": 200, "height": 200}],
        "items": []}], "stories": [{"text": "only in itself", "anchored": [
        {"kind": "text", "bounds": [10, 10, 90, 50], "story": 0}]}]})");
    const CommandResult refused = Run(itself, "--record-out " + folder + "/itself.xml");
    EXPECT_EQ(2, refused.status) << refused.output;
    EXPECT_NE(std::string::npos,
              refused.output.find(itself + ": stories[0].anchored[0].story shows the story it is "
                                           "anchored in: anchored frames may not form a cycle\n"))
        << refused.output;
    EXPECT_FALSE(std::filesystem::exists(folder + "/itself.xml"));
}

}  // namespace
