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

const std::string kNoDocument =
    "There is no document open. You must first open a document before running this snippet.";

class ExportDocAsPDFRunnerTest : public SnippetTest {
protected:
    // Opens a one-page document saved as FILE.json in the folder, named as given.
    sim::Document& OpenSaved(const std::string& file, const std::string& name) {
        const std::string path = folder.Path() + "/" + file + ".json";
        std::ofstream(path) << R"({"format": 1, "name": ")" << name
                            << R"(", "spreads": [{"pages": [{"width": 200, "height": 100}]}]})";
        return host->GetSession().OpenDocument(sim::LoadLayoutDocument(path));
    }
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
    EXPECT_EQ(kSuccess, RunWith({1}));
    const sim::SnipRunQuestion& asked = host->SnipRunQuestions().Asked().back();
    EXPECT_EQ("Which document do you want to export?", asked.prompt);
    EXPECT_EQ((std::vector<std::string>{"first.ldoc", "second.ldoc", "third.ldoc"}), asked.choices);
    EXPECT_EQ(0, asked.defaultValue);
    EXPECT_EQ(std::vector<std::string>{"second.pdf"}, PDFs());
    EXPECT_EQ(0u, testing_support::ReadWholeFile(folder.Path() + "/second.pdf").find("%PDF"));
    EXPECT_EQ(Lines{Colons(Exported("second.pdf"))}, TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ExportDocAsPDFRunnerTest, AnExistingFileIsNeverOverwritten) {
    OpenSaved("one", "first.ldoc");
    std::ofstream(folder.Path() + "/first.pdf") << "kept";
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
    host->SnipRunQuestions().ClearAnswers();
    EXPECT_EQ(2, runner.Run(nullptr));
    EXPECT_EQ(Lines{}, TakeLog());
    EXPECT_TRUE(PDFs().empty());
    EXPECT_TRUE(host->ShownAlerts().shown.empty());
}

// A choice that names no document leaves the export without one: it fails as such.
TEST_F(ExportDocAsPDFRunnerTest, AChoiceOutsideTheListExportsNoDocumentAndFails) {
    OpenSaved("one", "first.ldoc");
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
    Open(
        R"({"format": 1, "name": "new.ldoc", "spreads": [{"pages": [{"width": 9, "height": 9}]}]})");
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
        hostsdk::ResetFaults();
        EXPECT_EQ(Lines{"ExportDocAsPDF failed!"}, TakeLog());
        EXPECT_TRUE(PDFs().empty());
    }
}

// Under a file-size limit (as `ulimit -f` sets it) the PDF cannot be written whole: the run
// fails and leaves no part of it.
TEST_F(ExportDocAsPDFRunnerTest, APDFCutShortIsAFailedExport) {
    OpenSaved("one", "first.ldoc");
    ASSERT_EQ(kSuccess, RunWith({0}));
    const uintmax_t whole = fs::file_size(folder.Path() + "/first.pdf");
    fs::remove(folder.Path() + "/first.pdf");
    TakeLog();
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
    testing_support::SweepHostFaults(
        [&] {
            for (const std::string& pdf : PDFs()) fs::remove(folder.Path() + "/" + pdf);
            Answer({1});
            status = -1;
        },
        [&] { status = runner.Run(nullptr); },
        [&](const testing_support::HostFault&) {
            // Only an export that was made stays; a host fault after it keeps it.
            if (status == kSuccess || status == kFailure) {
                EXPECT_EQ(status == kSuccess ? 1u : 0u, PDFs().size());
            }
            for (const std::string& pdf : PDFs()) {
                EXPECT_EQ(0u,
                          testing_support::ReadWholeFile(folder.Path() + "/" + pdf).find("%PDF"))
                    << pdf;
            }
        });
}

}  // namespace
