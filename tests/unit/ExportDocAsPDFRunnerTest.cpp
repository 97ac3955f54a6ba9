// The PDF export snippet's runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FaultInjection.h"
#include "SnippetFixture.h"
#include "document/DocumentLoader.h"
#include "snippets/PDFExportTarget.h"
#include "snippets/SnpRunnerExportDocAsPDF.h"
#include "support/FileSizeLimit.h"
#include "support/HostFaultSweep.h"
#include "support/ReferenceCheck.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The exact log line for a run with no document open; the run asks no question before printing it.
const std::string kNoDocument =
    "There is no document open. You must first open a document before running this snippet.";

// Each test gets its own temporary folder for saved documents and exports, so PDFs() sees only
// what that test made. runner refers to the shared TheExportDocAsPDFRunner rather than a fresh
// object.
class ExportDocAsPDFRunnerTest : public SnippetTest {
protected:
    // Opens a one-page document saved as FILE.json in the folder, named as given.
    sim::Document& OpenSaved(const std::string& file, const std::string& name) {
        // The document's file lies in the folder, and the export is expected beside it there.
        const std::string path = folder.Path() + "/" + file + ".json";
        std::ofstream(path) << R"({"format": 1, "name": ")" << name
                            << R"(", "spreads": [{"pages": [{"width": 200, "height": 100}]}]})";
        return host->GetSession().OpenDocument(sim::LoadLayoutDocument(path));
    }
    // Opens a one-page document named as given, as if saved at the path (never saved: "").
    sim::Document& OpenSavedAt(const std::string& path, const std::string& name) {
        // loaded.json only supplies a parsed layout and is removed at once. The path and folder
        // set below decide where the export is aimed, so an empty path stands for a document that
        // was never saved.
        const std::string json = folder.Path() + "/loaded.json";
        std::ofstream(json) << R"({"format": 1, "name": ")" << name
                            << R"(", "spreads": [{"pages": [{"width": 200, "height": 100}]}]})";
        sim::LayoutData layout = sim::LoadLayoutDocument(json);
        fs::remove(json);
        layout.path = path;
        layout.folder = fs::path(path).parent_path();
        return host->GetSession().OpenDocument(layout);
    }
    // Queues the answers the run's question will take, then runs with a null context.
    ErrorCode RunWith(std::initializer_list<int32> answers) {
        Answer(answers);
        return runner.Run(nullptr);
    }
    // The PDF files in the folder, by name.
    std::vector<std::string> PDFs() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Exported(const std::string& name) const {
        // The message names the full path after "Disk". Tests pass it through Colons, so a PDF at
        // /tmp/x/first.pdf is expected as Disk:tmp:x:first.pdf.
        return "Successfully exported document to \"Disk" + folder.Path() + "/" + name + "\".";
    }

    testing_support::TemporaryFolder folder;
    _SnpRunnerExportDocAsPDF& runner = TheExportDocAsPDFRunner;
    testing_support::ReferenceCheck check;
};

std::string Colons(std::string path) {
    for (char& c : path) {
        if (c == '/') c = ':';
    }
    return path;
}

// With no document, Run returns 2, the same value a cancel returns, and SetupContext succeeds
// without opening anything.
TEST_F(ExportDocAsPDFRunnerTest, WithoutADocumentItSaysSoAndAsksNothing) {
    EXPECT_FALSE(runner.CanRun(nullptr));
    EXPECT_EQ(2, RunWith({0}));
    EXPECT_EQ(Lines{kNoDocument}, TakeLog());
    EXPECT_TRUE(host->SnipRunQuestions().Asked().empty());
    EXPECT_EQ(kSuccess, runner.SetupContext(nullptr));
    EXPECT_TRUE(host->GetSession().Documents().empty()) << "the set-up prepares nothing";
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ExportDocAsPDFRunnerTest, TheChosenDocumentIsExportedBesideItsFile) {
    OpenSaved("one", "first.ldoc");
    OpenSaved("two", "second.ldoc");
    OpenSaved("three", "third.ldoc");
    EXPECT_TRUE(runner.CanRun(nullptr));
    // Answer 1 is the second entry of the choices, which are listed in the order the documents
    // were opened, with the first as default.
    EXPECT_EQ(kSuccess, RunWith({1}));
    const sim::SnipRunQuestion& asked = host->SnipRunQuestions().Asked().back();
    EXPECT_EQ("Which document do you want to export?", asked.prompt);
    EXPECT_EQ((std::vector<std::string>{"first.ldoc", "second.ldoc", "third.ldoc"}), asked.choices);
    EXPECT_EQ(0, asked.defaultValue);
    EXPECT_EQ(std::vector<std::string>{"second.pdf"}, PDFs());
    // find returning 0 means the file begins with the PDF signature.
    EXPECT_EQ(0u, testing_support::ReadWholeFile(folder.Path() + "/second.pdf").find("%PDF"));
    EXPECT_EQ(Lines{Colons(Exported("second.pdf"))}, TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ExportDocAsPDFRunnerTest, AnExistingFileIsNeverOverwritten) {
    OpenSaved("one", "first.ldoc");
    std::ofstream(folder.Path() + "/first.pdf") << "kept";
    // Each run takes the next free number, so two runs beside an existing first.pdf give -2 then
    // -3 and leave first.pdf untouched.
    EXPECT_EQ(kSuccess, RunWith({0}));
    EXPECT_EQ(kSuccess, RunWith({0}));
    EXPECT_EQ((std::vector<std::string>{"first-2.pdf", "first-3.pdf", "first.pdf"}), PDFs());
    EXPECT_EQ("kept", testing_support::ReadWholeFile(folder.Path() + "/first.pdf"));
    EXPECT_EQ((Lines{Colons(Exported("first-2.pdf")), Colons(Exported("first-3.pdf"))}), TakeLog());
}

TEST_F(ExportDocAsPDFRunnerTest, ASkippedDocumentCannotMakeTheExportPickAnother) {
    OpenSaved("one", "first.ldoc");
    OpenSaved("two", "second.ldoc");
    OpenSaved("three", "third.ldoc");
    hostsdk::ResetFaults();
    // The second GetNthDoc call fails, so second.ldoc is left out of the choices. Answer 1 then
    // indexes the list as shown and exports third.ldoc, not second.ldoc.
    hostsdk::InjectFaultAt("IDocumentList::GetNthDoc", 2, hostsdk::FaultMode::kFail);
    EXPECT_EQ(kSuccess, RunWith({1}));
    hostsdk::ResetFaults();
    EXPECT_EQ((std::vector<std::string>{"first.ldoc", "third.ldoc"}),
              host->SnipRunQuestions().Asked().back().choices);
    EXPECT_EQ(std::vector<std::string>{"third.pdf"}, PDFs());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ExportDocAsPDFRunnerTest, ACancelExportsNothingAndSaysNothing) {
    OpenSaved("one", "first.ldoc");
    // With no queued answer the run acts as cancelled: Run returns 2 with no log line, file or
    // alert.
    host->SnipRunQuestions().ClearAnswers();
    EXPECT_EQ(2, runner.Run(nullptr));
    EXPECT_EQ(Lines{}, TakeLog());
    EXPECT_TRUE(PDFs().empty());
    EXPECT_TRUE(host->ShownAlerts().shown.empty());
}

// A choice that names no document leaves the export without one: it fails as such.
TEST_F(ExportDocAsPDFRunnerTest, AChoiceOutsideTheListExportsNoDocumentAndFails) {
    OpenSaved("one", "first.ldoc");
    // With one document open, 1 and 5 lie past the list and -1 lies before it.
    for (int32 choice : {1, 5, -1}) {
        SCOPED_TRACE(choice);
        host->ShownAlerts().shown.clear();
        EXPECT_EQ(kFailure, RunWith({choice}));
        EXPECT_EQ(Lines{"ExportDocAsPDF failed!"}, TakeLog());
        EXPECT_EQ(std::vector<std::string>{"One or more preconditions are not met - exiting"},
                  host->ShownAlerts().shown);
        EXPECT_TRUE(PDFs().empty());
    }
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ExportDocAsPDFRunnerTest, ADocumentNeverSavedHasNowhereToGo) {
    // An empty path leaves no folder to export into, which counts as a failed precondition.
    OpenSavedAt("", "new.ldoc");
    EXPECT_EQ(kFailure, RunWith({0}));
    EXPECT_EQ(Lines{"ExportDocAsPDF failed!"}, TakeLog());
    EXPECT_EQ(std::vector<std::string>{"One or more preconditions are not met - exiting"},
              host->ShownAlerts().shown);
}

// Neither a provider that cannot export nor one that writes nothing leaves a file or reports a
// success.
TEST_F(ExportDocAsPDFRunnerTest, AFailedExportLeavesNoFileBehind) {
    OpenSaved("one", "first.ldoc");
    for (const char* operation :
         {"IExportProvider::CanExportThisFormat", "IExportProvider::ExportToFile"}) {
        SCOPED_TRACE(operation);
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt(operation, 1, hostsdk::FaultMode::kFail);
        EXPECT_EQ(kFailure, RunWith({0}));
        // Cleared right after the run, so no fault carries into the checks or the next pass.
        hostsdk::ResetFaults();
        EXPECT_EQ(Lines{"ExportDocAsPDF failed!"}, TakeLog());
        EXPECT_TRUE(PDFs().empty());
    }
}

// Under a file-size limit (as `ulimit -f` sets it) the PDF cannot be written whole: the run
// fails and leaves no part of it.
TEST_F(ExportDocAsPDFRunnerTest, APDFCutShortIsAFailedExport) {
    OpenSaved("one", "first.ldoc");
    // A first, unlimited run measures the whole PDF. The file and its log line are then removed so
    // the limited runs start clean.
    ASSERT_EQ(kSuccess, RunWith({0}));
    const uintmax_t whole = fs::file_size(folder.Path() + "/first.pdf");
    fs::remove(folder.Path() + "/first.pdf");
    TakeLog();
    // A limit of 0 lets nothing be written, and whole - 1 stops one byte short. Both must fail,
    // with the export alert rather than the precondition one.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{whole - 1}}) {
        SCOPED_TRACE(limit);
        host->ShownAlerts().shown.clear();
        ErrorCode status;
        {
            const testing_support::FileSizeLimit limited(limit);
            status = RunWith({0});
        }
        EXPECT_EQ(kFailure, status);
        EXPECT_EQ(Lines{"ExportDocAsPDF failed!"}, TakeLog());
        EXPECT_EQ(std::vector<std::string>{"failed to export the document to the pdf"},
                  host->ShownAlerts().shown);
        EXPECT_TRUE(PDFs().empty());
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// No file can be made beside the document, even by root: the export stops at its preconditions
// and the log names the file and the system's reason.
TEST_F(ExportDocAsPDFRunnerTest, AFolderThatTakesNoFileIsReportedWithTheSystemsReason) {
    testing_support::WriteWholeFile(folder.Path() + "/regular", "");
    const struct {
        const char* name;
        std::string saved;
        std::string tried;
        std::string reason;  // empty: whatever the system says
    } cases[] = {
        {"a path through a regular file", folder.Path() + "/regular/first.json",
         folder.Path() + "/regular/first.pdf", "Not a directory"},
        {"a folder of the kernel's", "/sys/first.json", "/sys/first.pdf", ""},
        {"a folder that is gone", folder.Path() + "/gone/first.json",
         folder.Path() + "/gone/first.pdf", "No such file or directory"},
    };
    // Documents stay open across cases, so each answer picks the newest one: 0, then 1, then 2.
    int32 opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->ShownAlerts().shown.clear();
        OpenSavedAt(c.saved, "first.ldoc");
        EXPECT_EQ(kFailure, RunWith({opened++}));
        const Lines log = TakeLog();
        ASSERT_EQ(2u, log.size());
        const std::string refused = "Cannot create \"" + c.tried + "\": ";
        // At least two characters must follow the prefix: some reason and the closing period.
        EXPECT_TRUE(log[0].starts_with(refused) && log[0].size() > refused.size() + 1) << log[0];
        // The /sys case gives no fixed reason, so only the prefix and a non-empty tail are checked
        // for it.
        if (!c.reason.empty()) {
            EXPECT_EQ(refused + c.reason + ".", log[0]);
        }
        EXPECT_EQ("ExportDocAsPDF failed!", log[1]);
        EXPECT_EQ(std::vector<std::string>{"One or more preconditions are not met - exiting"},
                  host->ShownAlerts().shown);
        EXPECT_FALSE(fs::exists(c.tried));
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// A name longer than the file system takes is cut to fit, on a character, keeping the number.
TEST_F(ExportDocAsPDFRunnerTest, AnOverLongNameIsShortenedSoTheExportGoesAhead) {
    std::string longName;
    for (int i = 0; i < 200; ++i) longName += "\u00e9";  // 400 bytes
    OpenSaved("one", longName + ".ldoc");
    EXPECT_EQ(kSuccess, RunWith({0}));
    EXPECT_EQ(kSuccess, RunWith({0}));
    // With names of at most 255 bytes, 255 - 4 for ".pdf" leaves 251, cut to 250 so no two-byte
    // character is split. With "-2.pdf", 249 is cut to 248 the same way.
    const std::string stem = longName.substr(0, 250);  // 125 characters of two bytes
    EXPECT_EQ((std::vector<std::string>{stem.substr(0, 248) + "-2.pdf", stem + ".pdf"}), PDFs());
    EXPECT_EQ(
        (Lines{Colons(Exported(stem + ".pdf")), Colons(Exported(stem.substr(0, 248) + "-2.pdf"))}),
        TakeLog());
}

// Number 1 adds no suffix; other numbers add -N before .pdf. The stem is cut by whole UTF-8
// characters to the bytes left: for "abcdef", 12 and 8, "-12.pdf" takes 7 bytes and leaves one,
// "a".
TEST(PDFExportTargetTest, ANumberedNameFitsTheLongestNameWithoutSplittingACharacter) {
    const struct {
        const char* stem;
        int number;
        size_t longest;
        const char* name;
    } cases[] = {
        {"catalogue", 1, 255, "catalogue.pdf"},
        {"catalogue", 2, 255, "catalogue-2.pdf"},
        {"abcdef", 1, 8, "abcd.pdf"},
        {"abcdef", 12, 8, "a-12.pdf"},
        {"a\u00e9", 1, 6, "a.pdf"},                           // two bytes, the second would not fit
        {"\u20ac\u20ac", 1, 9, "\u20ac.pdf"},                 // three bytes
        {"\U0001F600\U0001F600", 2, 13, "\U0001F600-2.pdf"},  // four bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, PDFFileName(c.stem, c.number, c.longest)) << c.stem << " " << c.number;
    }
}

// Only the last path part, without its extension, names the PDF, and tabs become underscores. A
// name with no usable part falls back to the second argument, or to "document" when that is empty
// too.
TEST(PDFExportTargetTest, OnlyTheLastPartOfADocumentsNameNamesThePDF) {
    const struct {
        const char* name;
        const char* stem;
    } cases[] = {{"catalogue.ldoc", "catalogue"},
                 {"../../etc/evil.ldoc", "evil"},
                 {"/", "saved"},
                 {"..", "saved"},
                 {"", "saved"},
                 {"a\tb.ldoc", "a_b"}};
    for (const auto& c : cases) EXPECT_EQ(c.stem, PDFNameStem(c.name, "saved")) << c.name;
    EXPECT_EQ("document", PDFNameStem("", ""));
}

TEST_F(ExportDocAsPDFRunnerTest, ItIsOfferedExceptInTwoEditionsOfTheLocale) {
    const struct {
        PMLocaleId locale;
        bool available;
    } cases[] = {
        {0x0101, true}, {0x0201, false}, {0xFF01, false}, {0x0301, true}, {0x12FF05, false}};
    // The host's locale is switched for each case, and IsAvailable is compared only as zero or
    // non-zero.
    for (const auto& c : cases) {
        host->SetLocale(c.locale);
        EXPECT_EQ(c.available, runner.IsAvailable() != 0) << std::hex << c.locale;
    }
}

// Whatever host call fails or throws, every reference comes back and no file but an export
// stays.
TEST_F(ExportDocAsPDFRunnerTest, ARunSurvivesEveryHostFault) {
    OpenSaved("one", "first.ldoc");
    OpenSaved("two", "second.ldoc");
    ErrorCode status = -1;
    // The first lambda readies each run, the second runs it, and the third checks what the run
    // left, given the fault in play.
    testing_support::SweepHostFaults(
        [&] {
            for (const std::string& pdf : PDFs()) fs::remove(folder.Path() + "/" + pdf);
            Answer({1});
            // -1 stays when the run throws, so the count check below is skipped for that run.
            status = -1;
        },
        [&] { status = runner.Run(nullptr); },
        [&](const testing_support::HostFault&) {
            // Only an export that was made stays; a host fault after it keeps it.
            if (status == kSuccess || status == kFailure) {
                EXPECT_EQ(status == kSuccess ? 1u : 0u, PDFs().size());
            }
            // Any file that stays must begin with the PDF signature.
            for (const std::string& pdf : PDFs()) {
                EXPECT_EQ(0u,
                          testing_support::ReadWholeFile(folder.Path() + "/" + pdf).find("%PDF"))
                    << pdf;
            }
        });
}

}  // namespace
