/*
 * Tests the export of a document to a base64 PDF preview through the runner, ExportDocumentToPDF
 * and ReadAndRemoveFile. The fixture points XDG_CACHE_HOME at a temporary folder, so the host's
 * "Library:Caches" folder lands inside it. It also switches the PDF on at 72 dpi and opens a
 * two-page document, one A4 page and one of 300 by 200. Tests swap export providers, inject faults
 * or limit the file size. They then check the alerts shown in order, that the cache folder holds
 * nothing new, and that interface references balance. The destructor puts the globals back and
 * unsets the variable, so one test's settings do not carry into the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FaultInjection.h"
#include "HostException.h"
#include "IDocument.h"
#include "common/Settings.h"
#include "preview/PDFRendering.h"
#include "render/ExportProviders.h"
#include "snippets/PDFExport.h"
#include "snippets/SDKFileHelper.h"
#include "snippets/SnpRunnerExportDocAsPDF.h"
#include "support/Base64Decoding.h"
#include "support/FileSizeLimit.h"
#include "support/ReferenceCheck.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"
#include "support/TestPages.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

// Each provider whose export fails shows this once, and the whole export shows it once more when
// no provider succeeds.
const std::string kExportFailed = "failed to export the document to the pdf";

// A zero result from stat means something is at the path, whether a file or a folder.
bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class PDFRenderingTest : public ::testing::Test {
protected:
    PDFRenderingTest() {
        // The last argument 1 replaces any value already set, so the host's caches always fall
        // under this test's own folder.
        setenv("XDG_CACHE_HOME", cacheFolder_.Path().c_str(), 1);
        IncludePDFFlag = 1;
        PDFResolution = 72.0;
        // The two page sizes give a two-page PDF, which the pdfinfo check counts.
        document_ = &host->GetSession().OpenDocument(testing_support::PagesLayout(
            {{testing_support::kA4Width, testing_support::kA4Height}, {300, 200}}));
    }
    ~PDFRenderingTest() override {
        IncludePDFFlag = 0;
        PDFResolution = 72.0;
        unsetenv("XDG_CACHE_HOME");
    }

    // Looked up afresh on each call from the document's boss.
    IDocument* Doc() const { return document_->DocumentBoss().Find<IDocument>(); }
    sim::ServiceRegistry& Services() { return host->GetSession().Services(); }
    // Removes every provider first, then adds the given ones in order. An empty vector leaves the
    // service with no provider, and the order is the order in which providers are tried.
    void SetProviders(std::vector<sim::BossRef> providers) {
        Services().RemoveProviders(kPDFExportProviderService);
        for (const auto& provider : providers) {
            Services().AddProvider(kPDFExportProviderService, provider);
        }
    }
    // Builds the file for the fixed cache name on each call; its POSIX path equals fixedPath_.
    IDFile TemporaryFile() const {
        return SDKFileHelper(PMString("Library:Caches:KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf"))
            .GetIDFile();
    }
    const std::vector<std::string>& Alerts() { return host->ShownAlerts().shown; }
    // The names of the files in the folder of the temporary PDFs.
    std::vector<std::string> LeftInCaches() const {
        std::vector<std::string> names;
        std::error_code missing;
        // The error_code overload makes a missing folder yield no entries instead of throwing, so
        // a folder never made reads as empty.
        for (const auto& entry : std::filesystem::directory_iterator(cachesFolder_, missing)) {
            names.push_back(entry.path().filename());
        }
        // Sorted so the result compares equal to the expected lists however the folder is ordered.
        std::sort(names.begin(), names.end());
        return names;
    }

    TestHost host{PlugInSource::kLinkedIn};
    testing_support::TemporaryFolder cacheFolder_;
    // Declared after cacheFolder_ because members are built in declaration order and this string
    // reads cacheFolder_.
    const std::string cachesFolder_ = cacheFolder_.Path() + "/preview-host/Library/Caches";
    // The host's file for the text "Library:Caches:KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf".
    const std::string fixedPath_ = cachesFolder_ + "/KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf";
    // Points into the host's session; it is set in the constructor.
    sim::Document* document_;
};

TEST_F(PDFRenderingTest, TheDocumentBecomesABase64PDFThatAPDFReaderOpens) {
    // Made before the export so it counts only references taken during the export.
    testing_support::ReferenceCheck check;
    _SnpRunnerExportDocAsPDF runner;
    EncodedPreview pdf = runner.GetPDFPreviewBase64(Doc());
    EXPECT_TRUE(Alerts().empty());
    // A PDF preview carries no pixel size, so both height and width stay 0.
    EXPECT_EQ(0, pdf.height);
    EXPECT_EQ(0, pdf.width);
    EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
    std::vector<unsigned char> bytes = testing_support::DecodeBase64(pdf.text);
    // Base64 turns each 3 bytes into 4 characters, padding the last group, with no line breaks.
    // For example, 100 bytes give 4 * (102 / 3) = 136 characters.
    EXPECT_EQ(4 * ((bytes.size() + 2) / 3), pdf.text.size());
    std::string copy = cacheFolder_.Path() + "/copy.pdf";
    std::ofstream(copy, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    // Runs the pdfinfo tool on the decoded copy and writes its report beside it. A zero exit
    // status means the tool could parse the file as a PDF.
    std::string command = "pdfinfo '" + copy + "' > '" + copy + ".txt' 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::ifstream info(copy + ".txt");
    std::string report((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
    // pdfinfo pads the label to a fixed column; 2 pages matches the fixture's document.
    EXPECT_NE(std::string::npos, report.find("Pages:           2")) << report;
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(PDFRenderingTest, WithoutProvidersEveryFailureIsShownInOrder) {
    SetProviders({});
    testing_support::ReferenceCheck check;
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    // With no providers the chain shows four alerts in this order: no provider found, export
    // failed, empty byte array, empty base64.
    EXPECT_EQ((std::vector<std::string>{"the export providers if not found", kExportFailed,
                                        "bytearray is empty or null", "base64 bytearray is empty"}),
              Alerts());
    EXPECT_REFERENCES_BALANCED(check);
}

// Whatever a provider that reports a failure left in the file is not taken for a PDF.
TEST_F(PDFRenderingTest, AFailedExportGivesNoPDFWhateverItLeft) {
    // The only provider fails its export, so there is no second provider to fall back to.
    SetProviders({sim::MakeScriptedExportProvider(sim::ProviderScript::kFailsOnExport)});
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    EXPECT_EQ((std::vector<std::string>{kExportFailed, kExportFailed, "bytearray is empty or null",
                                        "base64 bytearray is empty"}),
              Alerts());
    // The file the failing provider wrote into was removed.
    EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
}

// A PDF cut short by a full disk or a file-size limit is a failed export: the record gets no
// PDF, and the part written is not left behind.
TEST_F(PDFRenderingTest, APDFThatCouldNotBeWrittenWholeIsAFailedExport) {
    _SnpRunnerExportDocAsPDF runner;
    // An unlimited export first gives the size of the whole PDF, from which the limits below are
    // derived.
    const size_t whole =
        testing_support::DecodeBase64(runner.GetPDFPreviewBase64(Doc()).text).size();
    ASSERT_GT(whole, 0u);
    // No byte, half the file, or one byte short: every limit stops the whole file from being
    // written.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{whole / 2}, rlim_t{whole - 1}}) {
        SCOPED_TRACE(limit);
        // Alerts are cleared so each limit is checked against its own four alerts.
        host->ShownAlerts().shown.clear();
        testing_support::ReferenceCheck check;
        EncodedPreview pdf;
        {
            // The inner scope lifts the limit before the checks, so the checks' own file access is
            // not limited.
            const testing_support::FileSizeLimit limited(limit);
            pdf = runner.GetPDFPreviewBase64(Doc());
        }
        EXPECT_TRUE(pdf.text.empty());
        EXPECT_EQ(
            (std::vector<std::string>{kExportFailed, kExportFailed, "bytearray is empty or null",
                                      "base64 bytearray is empty"}),
            Alerts());
        EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
        EXPECT_REFERENCES_BALANCED(check);
    }
}

// Each export writes a new file of its own beside the host's cache name, and removes it
// whatever the export did; a file another export holds is neither taken nor removed.
TEST_F(PDFRenderingTest, EveryExportWritesAFileOfItsOwnAndRemovesIt) {
    sim::BossRef scripted = sim::MakeScriptedExportProvider(sim::ProviderScript::kFailsOnExport);
    // The cast reaches Targets, the paths this provider was asked to export into.
    const auto& provider =
        *static_cast<sim::ScriptedExportProvider*>(scripted->Find<IExportProvider>());
    SetProviders({scripted});
    // Shows the fixed cache name maps to fixedPath_, so the file written next sits where an export
    // would look.
    ASSERT_EQ(fixedPath_, TemporaryFile().GetPath());
    // Stands for a file another export holds; it must come through both exports untouched.
    std::ofstream(fixedPath_) << "%PDF-1.4 another export's";
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    ASSERT_EQ(2u, provider.Targets().size());
    // Two exports got two different paths.
    EXPECT_NE(provider.Targets()[0], provider.Targets()[1]);
    for (const std::string& target : provider.Targets()) {
        const std::filesystem::path path(target);
        EXPECT_EQ(cachesFolder_, path.parent_path());
        EXPECT_TRUE(path.filename().string().starts_with("KRZ_PREVIEW_PDF_TEMPORARY_FILE"));
        EXPECT_EQ(".pdf", path.extension());
    }
    // Only the other export's file is left; each export's own file was removed.
    EXPECT_EQ(std::vector<std::string>{"KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf"}, LeftInCaches());
    EXPECT_EQ("%PDF-1.4 another export's", testing_support::ReadWholeFile(fixedPath_));
}

// An exception passes out of the rendering; the file goes all the same.
TEST_F(PDFRenderingTest, AnExceptionLeavesNoTemporaryFile) {
    // The first ProcessCommand call throws HostException out of the rendering.
    hostsdk::InjectFaultAt("CmdUtils::ProcessCommand", 1, hostsdk::FaultMode::kThrow);
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_THROW(runner.GetPDFPreviewBase64(Doc()), HostException);
    // Faults are reset only after the throw, so the file checks run without injected faults.
    hostsdk::ResetFaults();
    EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
}

// Without a file of its own there is nothing to export into: no path text for the cache
// folder, or a cache folder where no file can be made (a path through a regular file).
TEST_F(PDFRenderingTest, WithoutAFileOfItsOwnNothingIsExportedOrLeftBehind) {
    const std::string regularFile = cacheFolder_.Path() + "/regular";
    // An empty regular file used as the cache home; no folder can be made beneath it.
    testing_support::WriteWholeFile(regularFile, "");
    const struct {
        const char* name;
        const char* fault;
        std::string cacheHome;
    } cases[] = {
        {"no path text", "FileUtils::SysFileToPMString", cacheFolder_.Path()},
        {"no folder", nullptr, regularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->ShownAlerts().shown.clear();
        setenv("XDG_CACHE_HOME", c.cacheHome.c_str(), 1);
        // Only the "no path text" case injects a fault, failing the first SysFileToPMString call.
        if (c.fault) hostsdk::InjectFaultAt(c.fault, 1, hostsdk::FaultMode::kFail);
        // If the settings count is unchanged afterwards, no export command was processed.
        const size_t exportsBefore = host->HostCommands().ProcessedPDFExportSettings().size();
        _SnpRunnerExportDocAsPDF runner;
        EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
        hostsdk::ResetFaults();
        EXPECT_EQ(exportsBefore, host->HostCommands().ProcessedPDFExportSettings().size());
        EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
        // The precondition alert comes first, then the same failure chain as an export that
        // produced nothing.
        EXPECT_EQ((std::vector<std::string>{"One or more preconditions are not met - exiting",
                                            kExportFailed, "bytearray is empty or null",
                                            "base64 bytearray is empty"}),
                  Alerts());
    }
}

TEST_F(PDFRenderingTest, ProvidersAreTriedInTurnWithTheSettingsSentAnewForEach) {
    struct Case {
        const char* name;
        sim::ProviderScript first;
        std::vector<std::string> alerts;
    };
    // A provider that refuses, or has no export interface, shows no alert. One that throws or
    // fails shows a single kExportFailed before the next provider takes over.
    const Case cases[] = {
        {"refuses", sim::ProviderScript::kRefuses, {}},
        {"test throws", sim::ProviderScript::kThrowsOnTest, {kExportFailed}},
        {"export throws", sim::ProviderScript::kThrowsOnExport, {kExportFailed}},
        {"export fails", sim::ProviderScript::kFailsOnExport, {kExportFailed}},
        {"no export interface", sim::ProviderScript::kWithoutInterface, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->ShownAlerts().shown.clear();
        size_t processedBefore = host->HostCommands().ProcessedPDFExportSettings().size();
        SetProviders({sim::MakeScriptedExportProvider(c.first),
                      sim::MakePDFExportProvider(host->GetSession(), host->Rendering())});
        testing_support::ReferenceCheck check;
        // Returns 0 because the second, real provider succeeds whatever the first did.
        EXPECT_EQ(0, ExportDocumentToPDF(Doc(), TemporaryFile(), PMString("PDF (Print)")));
        EXPECT_EQ(c.alerts, Alerts());
        // Two more settings records for each case: the settings are sent once for each provider
        // tried, the first included.
        EXPECT_EQ(processedBefore + 2, host->HostCommands().ProcessedPDFExportSettings().size());
        EXPECT_TRUE(Exists(fixedPath_));
        // Removed so the next case's existence check only passes if that case wrote the file
        // again.
        std::remove(fixedPath_.c_str());
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(PDFRenderingTest, TheSeventeenSettingsCarryTheResolutionCutToAWholeNumber) {
    struct Case {
        double stored;
        int32 sent;
    };
    for (const Case& c :
         {Case{150.9, 150}, Case{72, 72}, Case{std::nan(""), 72}, Case{-1, 72}, Case{1e12, 2400}}) {
        SCOPED_TRACE(c.stored);
        PDFResolution = c.stored;
        ExportDocumentToPDF(Doc(), TemporaryFile(), PMString("PDF (Print)"));
        const int32 r = c.sent;
        // Seventeen values: the resolution fills the fourth to seventh and the eleventh to
        // sixteenth, and the others are fixed.
        const int32 expected[] = {1, 14, 0, r, r, r, r, 4, 4, 4, r, r, r, r, r, r, 1};
        sim::PDFExportSettings settings;
        // Each setting pairs its number, 1 to 17, with its expected value.
        for (int32 i = 0; i < 17; ++i) settings.push_back({i + 1, expected[i]});
        // Compares only the settings from this iteration's export, the last ones processed.
        EXPECT_EQ(settings, host->HostCommands().ProcessedPDFExportSettings().back());
    }
}

TEST_F(PDFRenderingTest, WithThePDFSwitchedOffNothingHappens) {
    IncludePDFFlag = 0;
    // An unchanged host call count afterwards shows the runner made no host call at all.
    long calls = hostsdk::HostCallCount();
    _SnpRunnerExportDocAsPDF runner;
    EncodedPreview pdf = runner.GetPDFPreviewBase64(Doc());
    EXPECT_EQ(calls, hostsdk::HostCallCount());
    EXPECT_TRUE(pdf.text.empty());
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(PDFRenderingTest, MissingPreconditionsOrCommandStopTheExport) {
    struct Case {
        const char* name;
        const char* fault;
        bool document;
        IDFile file;
        std::string alert;
    };
    const Case cases[] = {
        {"no document", nullptr, false, IDFile("/tmp/x.pdf"),
         "One or more preconditions are not met - exiting"},
        {"empty file", nullptr, true, IDFile(), "One or more preconditions are not met - exiting"},
        {"no command", "CmdUtils::CreateCommand", true, IDFile("/tmp/x.pdf"),
         "Failed to get setPDFExportPrefsCmd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->ShownAlerts().shown.clear();
        // Reset before each case so a fault left over from the previous case cannot decide this
        // one.
        hostsdk::ResetFaults();
        if (c.fault) hostsdk::InjectFaultAt(c.fault, 1, hostsdk::FaultMode::kFail);
        // Each case returns 1 and shows exactly one alert naming its cause.
        EXPECT_EQ(
            1, ExportDocumentToPDF(c.document ? Doc() : nullptr, c.file, PMString("PDF (Print)")));
        EXPECT_EQ(std::vector<std::string>{c.alert}, Alerts());
    }
}

TEST_F(PDFRenderingTest, ReadAndRemoveFileReportsEmptyAndMissingFiles) {
    std::string empty = cacheFolder_.Path() + "/empty.pdf";
    std::ofstream(empty).flush();
    uint8* bytes = nullptr;
    // An empty file reads as 0 bytes, and the file is still removed.
    EXPECT_EQ(0u, ReadAndRemoveFile(&bytes, empty));
    EXPECT_FALSE(Exists(empty));
    // The second call finds no file; the alert for that comes second, and bytes stays nullptr.
    EXPECT_EQ(0u, ReadAndRemoveFile(&bytes, empty));
    EXPECT_EQ(nullptr, bytes);
    EXPECT_EQ((std::vector<std::string>{"failed to read the generated pdf-file: file size is 0",
                                        "failed to open the generated pdf-file"}),
              Alerts());
}

TEST_F(PDFRenderingTest, TheHostsPathTextForTheTemporaryFileNamesThePOSIXFile) {
    // The host's path text starts with "Disk" and separates folders with colons.
    SDKFileHelper helper(PMString("Library:Caches:KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf"));
    EXPECT_EQ(fixedPath_, helper.GetIDFile().GetPath());
    std::string text = helper.GetPath().GetUTF8String();
    ASSERT_EQ(0u, text.find("Disk:"));
    // Dropping "Disk" keeps the leading colon, which becomes the root slash. For example,
    // "Disk:tmp:x.pdf" becomes ":tmp:x.pdf" and then "/tmp/x.pdf".
    text.erase(0, 4);
    for (char& c : text) {
        if (c == ':') c = '/';
    }
    EXPECT_EQ(fixedPath_, text);
    EXPECT_TRUE(Exists(cacheFolder_.Path() + "/preview-host/Library/Caches"));
}

}  // namespace
