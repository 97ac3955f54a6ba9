// preview-host snippet: the snippet-runner panel played from the command line on the loaded
// module, and what a run leaves in the documents it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RecordCheck.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using testing_support::CommandResult;
using testing_support::RunShell;

namespace {

using testing_support::ReadWholeFile;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Story 0 over A (span 6) and B; C with two columns shows story 1.
constexpr const char* kDocument = R"({"format": 1, "name": "cli.ldoc",
  "metadata": {"properties": [{"ns": "http://purl.org/dc/elements/1.1/", "path": "title",
                               "type": "lang-alt", "value": "Snippets"}]},
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "A", "bounds": [20, 20, 120, 80], "story": 0, "span": 6},
    {"kind": "text", "id": "B", "bounds": [20, 200, 120, 260], "story": 0},
    {"kind": "text", "id": "C", "bounds": [300, 20, 400, 80], "story": 1, "columns": 2}]}],
  "stories": [{"text": "First Second Third"}, {"text": "Columns"}]})";

class SnippetCommandTest : public ::testing::Test {
protected:
    SnippetCommandTest() { std::ofstream(document) << kDocument; }
    CommandResult PreviewHost(const std::string& command, const std::string& arguments) {
        return RunShell(std::string(PREVIEW_HOST_PATH) + " " + command + " --plugin " +
                        PLUGIN_PATH + " --prefs " + folder + "/prefs " + arguments);
    }
    CommandResult Snippet(const std::string& arguments) {
        return PreviewHost("snippet", arguments);
    }
    // The coreMeta record a preview signal leaves in the document file.
    std::string RecordOf(const std::string& path) {
        const CommandResult run = PreviewHost("run", path + " --record-out " + folder + "/r.xml");
        EXPECT_EQ(0, run.status) << run.output;
        return ReadWholeFile(folder + "/r.xml");
    }

    testing_support::TemporaryFolder scratch;
    std::string folder = scratch.Path();
    std::string document = folder + "/doc.json";
    std::string out = folder + "/out.json";
};

TEST_F(SnippetCommandTest, ListsTheRegistryInItsOrder) {
    const CommandResult result = Snippet("--list");
    EXPECT_EQ(0, result.status) << result.output;
    EXPECT_EQ(
        "ManipulateTextFrame\n  description: manipulates text layout objects of various kinds\n"
        "  preconditions: text frame selected\n  categories: sdk_snippet, sdk_text\n"
        "ExportDocAsPDF\n  description: Exports a document to PDF\n"
        "  preconditions: At least one document must be open\n"
        "  categories: sdk_snippet, sdk_architecture\n",
        result.output);
}

TEST_F(SnippetCommandTest, RefusesWhatCannotBePlayedAndWritesNothing) {
    const struct {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"", 2, "no snippet named"},
        {"ManipulateTextFrame", 2, "no document given"},
        {"--list " + document, 2, "--list takes no snippet and no document"},
        {"Nothing " + document, 2, "registered: ManipulateTextFrame, ExportDocAsPDF"},
        {"ManipulateTextFrame " + folder + "/missing.json", 2, "missing.json"},
        {"ManipulateTextFrame " + document + " --select 'spreads[0].items[7]'", 2,
         "--select spreads[0].items[7] names no page item"},
        {"ManipulateTextFrame " + document + " --select 'spreads[0].items[0]'", 2,
         "\"operation?\" was asked with no answer left"},
        {"ManipulateTextFrame " + document + " --select 'spreads[0].items[0]' --answer Dance", 2,
         "'Dance' answers no choice of \"operation?\""},
        {"ManipulateTextFrame " + document + " --answer 0", 1, "it needs: text frame selected"},
        {"ManipulateTextFrame " + document + " --select", 2, "--select needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult result = Snippet("--json-out " + out + " " + c.arguments);
        EXPECT_EQ(c.status, result.status) << result.output;
        EXPECT_TRUE(Contains(result.output, c.message)) << result.output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// A's story holds 18 characters: "TextIndex" asks for 0 to 18.
TEST_F(SnippetCommandTest, AnAnswerOutsideItsQuestionIsAUsageErrorAndNothingIsWritten) {
    const struct {
        std::string answers;
        int status;
        std::string message;
    } cases[] = {
        {"''", 2, "'' answers no choice of \"operation?\""},
        {"99", 2, "'99' answers no choice of \"operation?\""},
        {"13", 2, "'13' answers no choice of \"operation?\""},
        {"-1", 2, "'-1' answers no choice of \"operation?\""},
        {"11 --answer -5", 2, "'-5' is no whole number from 0 to 18 for \"TextIndex\""},
        {"11 --answer 19", 2, "'19' is no whole number from 0 to 18 for \"TextIndex\""},
        {"11 --answer 18", 0, "question \"TextIndex\" (0 to 18): 18\n"},
        {"11 --answer 0", 0, "question \"TextIndex\" (0 to 18): 0\n"},
        {"12 --answer 0", 0, "question \"operation?\" (13 choices): Create linked story\n"},
    };
    const std::string xmp = folder + "/out.xmp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        std::filesystem::remove(out);
        std::filesystem::remove(xmp);
        const CommandResult result = Snippet(
            "ManipulateTextFrame " + document + " --select 'spreads[0].items[0]' --answer " +
            c.answers + " --json-out " + out + " --xmp-out " + xmp);
        EXPECT_EQ(c.status, result.status) << result.output;
        EXPECT_TRUE(Contains(result.output, c.message)) << result.output;
        EXPECT_EQ(c.status == 0, std::filesystem::exists(out));
        EXPECT_EQ(c.status == 0, std::filesystem::exists(xmp));
    }
}

TEST_F(SnippetCommandTest, ANewLinkedFrameShowsInTheRecordOfTheWrittenDocument) {
    const CommandResult result = Snippet("ManipulateTextFrame " + document +
                                         " --select 'spreads[0].items[0]' --answer 'Create and "
                                         "link text frame' --json-out " +
                                         out);
    ASSERT_EQ(0, result.status) << result.output;
    EXPECT_TRUE(Contains(result.output,
                         "question \"operation?\" (13 choices): Create and link text "
                         "frame\nlog: Create and link text frame\n"
                         "ManipulateTextFrame returned 0\n"))
        << result.output;
    // A shows "First ", the new frame to its right the rest, and B now nothing.
    const std::string record = RecordOf(out);
    EXPECT_TRUE(Contains(record, "<Data>First </Data>")) << record;
    // 130 points from the page's left edge, 10 right of A: 45 mm.
    EXPECT_TRUE(Contains(record, "<Data>Second Third</Data>\n<Location>\n<x>45</x>")) << record;

    const CommandResult inspected =
        Snippet("ManipulateTextFrame " + out + " --select 'spreads[0].items[0]' --answer 6");
    EXPECT_EQ(0, inspected.status) << inspected.output;
    EXPECT_TRUE(Contains(inspected.output, "log: no preceeding frames\nlog: nextGraphicFrameUID="))
        << inspected.output;
}

TEST_F(SnippetCommandTest, ANewColumnCountIsWrittenAndLoadsAgain) {
    const CommandResult result = Snippet("ManipulateTextFrame " + document +
                                         " --select 'spreads[0].items[2]' --answer 7 --json-out " +
                                         out + " --xmp-out " + folder + "/out.xmp");
    ASSERT_EQ(0, result.status) << result.output;
    const std::string written = ReadWholeFile(out);
    EXPECT_TRUE(Contains(written, "\"columns\": 3")) << written;
    EXPECT_TRUE(Contains(ReadWholeFile(folder + "/out.xmp"), "Snippets"));
    const CommandResult again =
        Snippet("ManipulateTextFrame " + out + " --select 'spreads[0].items[2]' --answer 0");
    EXPECT_TRUE(Contains(again.output, "numberOfColumns=3, numberOfTextFrameColumns:3"))
        << again.output;
    EXPECT_TRUE(Contains(RecordOf(out), "<Data>Columns</Data>"));
}

TEST_F(SnippetCommandTest, ACancelledRunEndsWithTheRunsFailure) {
    const CommandResult result = Snippet("ManipulateTextFrame " + document +
                                         " --select 'spreads[0].items[0]' --answer cancel");
    EXPECT_EQ(1, result.status) << result.output;
    EXPECT_TRUE(Contains(result.output, "question \"operation?\" (13 choices): cancel\n"));
    EXPECT_TRUE(Contains(result.output, "ManipulateTextFrame returned 1\n"));
}

TEST_F(SnippetCommandTest, TheExportSnippetWritesAPDFBesideTheDocument) {
    const std::string second = folder + "/second.json";
    std::ofstream(second) << R"({"format": 1, "name": "second.ldoc",
        "spreads": [{"pages": [{"width": 100, "height": 100}]}]})";
    const CommandResult result =
        Snippet("ExportDocAsPDF " + document + " " + second + " --answer second.ldoc");
    ASSERT_EQ(0, result.status) << result.output;
    EXPECT_TRUE(std::filesystem::exists(folder + "/second.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/cli.pdf"));
    EXPECT_TRUE(Contains(result.output, "log: Successfully exported document to \"Disk"))
        << result.output;
}

}  // namespace
