// preview-host snippet: the snippet-runner panel played from the command line on the loaded
// module, and what a run leaves in the documents it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Alerts.h"
#include "ItemPath.h"
#include "UTF8.h"
#include "document/DocumentLoader.h"
#include "document/DocumentWriter.h"
#include "document/StoredRecord.h"
#include "snippets/SnipRunContext.h"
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
    // The coreMeta record a preview signal leaves in the document file. The file of an earlier
    // run is removed first, so a run that fails or writes nothing is never read as this one.
    std::string RecordOf(const std::string& path) {
        const std::string record = folder + "/r.xml";
        std::filesystem::remove(record);
        const CommandResult run = PreviewHost("run", path + " --record-out " + record);
        EXPECT_EQ(0, run.status) << run.output;
        EXPECT_TRUE(std::filesystem::exists(record)) << run.output;
        return ReadWholeFile(record);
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
        {"ManipulateTextFrame " + document + " --select 'spreads[0].items[00]'", 2,
         "--select spreads[0].items[00] names no page item"},
        {"ManipulateTextFrame " + document + " --select 'spreads[+0].items[0]'", 2,
         "--select spreads[+0].items[0] names no page item"},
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

// A story threaded through A and B, which can hold 3 and 7 units, and C, with a surrogate pair
// where each of their ends falls; it anchors the text frame T, whose story runs on into E.
constexpr const char* kThreadedDocument = R"({"format": 1, "name": "trip.ldoc",
  "spreads": [{"pages": [{"width": 400, "height": 300}], "items": [
    {"kind": "text", "id": "A", "bounds": [20, 20, 120, 80], "story": 0, "span": 3},
    {"kind": "text", "id": "B", "bounds": [140, 20, 240, 80], "story": 0, "span": 7},
    {"kind": "text", "id": "C", "bounds": [20, 200, 120, 260], "story": 0},
    {"kind": "text", "id": "E", "bounds": [140, 200, 240, 260], "story": 1}]}],
  "stories": [
    {"text": "ab\ud83d\ude00cdef\ud83d\ude00gh",
     "anchored": [{"kind": "text", "id": "T", "bounds": [260, 20, 300, 60], "story": 1, "span": 2}]},
    {"text": "Tip top", "thread": ["T", "E"]}]})";

// One run of the text-frame snippet: the item selected in the front document and the answers.
struct SnippetRun {
    std::string select;
    std::vector<std::string> answers;
};

// Each run's answers and the item it selects, in order: one row's label.
std::string Label(const std::vector<SnippetRun>& runs) {
    std::string label;
    for (const SnippetRun& run : runs) {
        if (!label.empty()) label += ", then ";
        for (size_t i = 0; i < run.answers.size(); ++i) {
            label += (i == 0 ? "" : " / ") + run.answers[i];
        }
        label += " on " + run.select;
    }
    return label;
}

// A document as a chain of runs leaves it: its description in the document format, what each
// frame of each story shows, and the text parts of its preview record.
struct ChainResult {
    std::string description;
    std::string shown;
    std::string recordTexts;
    std::string account;  // what the preview signal left, for a row that fails on its record
};

std::string Number(PMReal value) { return std::to_string(static_cast<int>(value)); }

// Each story's frames in thread order: the inset and wrap mode each has (when not 0) and the
// text each of its columns shows.
std::string Shown(const sim::LayoutModel& model) {
    std::string shown;
    for (const sim::StoryModel* story : model.Stories()) {
        if (!shown.empty()) shown += " | ";
        const std::u16string text = story->units.substr(0, story->units.size() - 1);
        for (const sim::LayoutNode* frame : story->frames) {
            const sim::LayoutNode& graphicFrame = *frame->parent;
            shown += graphicFrame.id;
            const PMRect& inset = graphicFrame.inset;
            if (!(inset == PMRect())) {
                shown += " inset " + Number(inset.Left()) + "," + Number(inset.Top()) + "," +
                         Number(inset.Right()) + "," + Number(inset.Bottom());
            }
            if (graphicFrame.wrap != 0) shown += " wrap " + std::to_string(graphicFrame.wrap);
            std::string columns;
            for (const sim::LayoutNode* column : frame->children) {
                const auto start = std::min(static_cast<size_t>(column->textStart), text.size());
                columns += (columns.empty() ? "" : "|") +
                           hostsdk::EncodeUTF8Lenient(text.substr(start, column->textSpan));
            }
            shown += "[" + columns + "]";
        }
    }
    return shown;
}

// The record's texts, each with its place, page by page.
std::string RecordTexts(const std::string& record) {
    std::istringstream lines(record);
    std::string line, texts;
    bool inText = false;
    while (std::getline(lines, line)) {
        inText = inText || line.starts_with("<Text Count=");
        if (inText) texts += line + "\n";
        inText = inText && line != "</Text>";
    }
    return texts;
}

// A record's lines, each encoded page or PDF cut short.
std::string Outline(const std::string& record) {
    std::istringstream lines(record);
    std::string line, outline;
    while (std::getline(lines, line)) {
        constexpr size_t kShown = 40;
        const bool encoded = line.starts_with("<Data>") && line.size() > kShown;
        outline += (encoded ? line.substr(0, kShown) + "..." : line) + "\n";
    }
    return outline;
}

// The alerts a preview signal showed, and the record it left in pieces and lines.
std::string Account(const sim::Alerts& alerts, const sim::StoredRecord& record) {
    std::string account;
    for (const std::string& alert : alerts.shown) account += "alert: " + alert + "\n";
    return account + "record pieces: " + std::to_string(record.pieces) + "\n" +
           Outline(record.text);
}

class SnippetRoundTripTest : public SnippetCommandTest {
protected:
    SnippetRoundTripTest() { std::ofstream(threaded) << kThreadedDocument; }

    // The runs one after the other in one session on the loaded module, then a preview.
    ChainResult PlayInOneSession(const std::vector<SnippetRun>& runs) {
        testing_support::TestHost host(testing_support::PlugInSource::kModule);
        sim::Session& session = host->GetSession();
        session.OpenDocument(sim::LoadLayoutDocument(threaded));
        for (const SnippetRun& run : runs) {
            sim::Document& front = *session.FrontDocument();
            sim::LayoutNode* item = cli::FindItemByPath(front.Model(), run.select);
            EXPECT_TRUE(item) << run.select;
            if (!item) return {};
            session.CurrentSelection().SelectPageItems(
                UIDList(UIDRef(&front.GetDataBase(), item->Uid())));
            for (const std::string& answer : run.answers) {
                host->SnipRunQuestions().QueueTypedAnswer(answer);
            }
            sim::BossRef context = sim::MakeSnipRunContext(
                session, sim::OffersOfSelection(session.CurrentSelection()));
            SnpRunnable* runner = host->SnipRunPanel().FindRunner("ManipulateTextFrame");
            EXPECT_EQ(kSuccess, host->SnipRunPanel().Run(*runner, context.get()).status);
        }
        sim::Document& front = *session.FrontDocument();
        host->DeliverSignal(3600, front.Ref());
        const sim::StoredRecord record = sim::ReadStoredRecord(front.Metadata());
        return {sim::LayoutDocumentJSON(front.Layout()), Shown(front.Model()),
                RecordTexts(record.text), Account(host->ShownAlerts(), record)};
    }

    // The runs through preview-host, each on the file the one before wrote with --json-out, and
    // the last file loaded again and previewed with preview-host run.
    ChainResult PlayThroughFiles(const std::vector<SnippetRun>& runs) {
        std::string input = threaded;
        for (size_t i = 0; i < runs.size(); ++i) {
            const std::string written = folder + "/written-" + std::to_string(i) + ".json";
            std::string arguments = "ManipulateTextFrame " + input + " --select '" +
                                    runs[i].select + "' --json-out " + written;
            for (const std::string& answer : runs[i].answers) {
                arguments += " --answer '" + answer + "'";
            }
            const CommandResult result = Snippet(arguments);
            EXPECT_EQ(0, result.status) << result.output;
            input = written;
        }
        const std::string record = RecordOf(input);
        sim::Host reloading{sim::HostOptions{}};
        sim::Document& reloaded =
            reloading.GetSession().OpenDocument(sim::LoadLayoutDocument(input));
        return {sim::LayoutDocumentJSON(reloaded.Layout()), Shown(reloaded.Model()),
                RecordTexts(record), Outline(record)};
    }

    std::string threaded = folder + "/threaded.json";
};

// Each operation of the text-frame snippet, and the chains the layout model once got wrong: the
// same runs give the same document whether or not it was written and loaded in between.
TEST_F(SnippetRoundTripTest, EachOperationGivesTheSameDocumentWithOrWithoutAReload) {
    const std::string a = "spreads[0].items[0]", b = "spreads[0].items[1]",
                      c = "spreads[0].items[2]";
    const std::string unchanged = "A[ab]B[😀cdef]C[😀gh] | T[Ti]E[p top]";
    const struct {
        std::vector<SnippetRun> runs;
        std::string shown;
    } cases[] = {
        {{{a, {"Inspect text frame"}}}, unchanged},
        {{{a, {"Inspect frame list"}}}, unchanged},
        {{{b, {"Inspect text in frame"}}}, unchanged},
        // The new frame takes the rest of the story, and what A and B can hold is kept: once
        // the new frame goes, the story is spread as before; once B goes, C shows nothing.
        {{{a, {"Create and link text frame"}}, {"spreads[0].items[4]", {"Delete text frame"}}},
         unchanged},
        {{{a, {"Create and link text frame"}}, {b, {"Delete text frame"}}},
         "A[ab]frame-1[😀cdef😀gh]C[] | T[Ti]E[p top]"},
        {{{c, {"Create and link text frame"}}}, "A[ab]B[😀cdef]C[😀gh]frame-1[] | T[Ti]E[p top]"},
        {{{b, {"Delete text frame"}}}, "A[ab]C[😀cdef😀gh] | T[Ti]E[p top]"},
        // Once the story's last frame goes, T, the frame it anchors, goes with it.
        {{{a, {"Delete text frame"}}, {a, {"Delete text frame"}}, {a, {"Delete text frame"}}},
         "E[Tip top]"},
        {{{a, {"Unlink text frame"}}}, "A[ab😀cdef😀gh] | T[Ti]E[p top] | B[]C[]"},
        {{{c, {"Unlink text frame"}}}, "A[ab]B[😀cdef😀gh] | T[Ti]E[p top] | C[]"},
        {{{b, {"Inspect linked text frames"}}}, unchanged},
        {{{a, {"Increment number of columns"}}}, "A[a|b]B[😀cdef]C[😀gh] | T[Ti]E[p top]"},
        {{{a, {"Increment text inset"}}}, "A inset 4,4,4,4[ab]B[😀cdef]C[😀gh] | T[Ti]E[p top]"},
        {{{a, {"Change text wrap mode", "kManualContour"}}},
         "A wrap 6[ab]B[😀cdef]C[😀gh] | T[Ti]E[p top]"},
        {{{b, {"Select text in frame"}}}, unchanged},
        {{{a, {"Select frame displaying TextIndex", "5"}}}, unchanged},
        {{{a, {"Create linked story", "kCreateInternalLink"}}},
         unchanged + " | frame-1[ab😀cdef😀gh]"},
        {{{a, {"Create linked story", "kCreateExternalLink"}}}, "frame-1[ab😀cdef😀gh]"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(Label(row.runs));
        const ChainResult session = PlayInOneSession(row.runs);
        const ChainResult files = PlayThroughFiles(row.runs);
        EXPECT_EQ(row.shown, session.shown);
        EXPECT_EQ(session.shown, files.shown);
        EXPECT_EQ(session.description, files.description);
        EXPECT_NE("", session.recordTexts) << session.account;
        EXPECT_EQ(session.recordTexts, files.recordTexts) << "in one session:\n"
                                                          << session.account << "through files:\n"
                                                          << files.account;
    }
}

}  // namespace
