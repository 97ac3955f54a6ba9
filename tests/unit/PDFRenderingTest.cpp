#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "FaultInjection.h"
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
#include "support/TestHost.h"
#include "support/TestPages.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

const std::string kExportFailed = "failed to export the document to the pdf";

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class PDFRenderingTest : public ::testing::Test {
protected:
    PDFRenderingTest() {
        setenv("XDG_CACHE_HOME", cacheFolder_.Path().c_str(), 1);
        temporaryPath_ =
            cacheFolder_.Path() + "/preview-host/Library/Caches/KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf";
        IncludePDFFlag = 1;
        PDFResolution = 72.0;
        document_ = &host->GetSession().OpenDocument(testing_support::PagesLayout(
            {{testing_support::kA4Width, testing_support::kA4Height}, {300, 200}}));
    }
    ~PDFRenderingTest() override {
        IncludePDFFlag = 0;
        PDFResolution = 72.0;
        unsetenv("XDG_CACHE_HOME");
    }

    IDocument* Doc() const { return document_->DocumentBoss().Find<IDocument>(); }
    sim::ServiceRegistry& Services() { return host->GetSession().Services(); }
    void SetProviders(std::vector<sim::BossRef> providers) {
        Services().RemoveProviders(kPDFExportProviderService);
        for (const auto& provider : providers) {
            Services().AddProvider(kPDFExportProviderService, provider);
        }
    }
    IDFile TemporaryFile() const {
        return SDKFileHelper(PMString("Library:Caches:KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf"))
            .GetIDFile();
    }
    const std::vector<std::string>& Alerts() { return host->ShownAlerts().shown; }

    TestHost host{PlugInSource::kLinkedIn};
    testing_support::TemporaryFolder cacheFolder_;
    std::string temporaryPath_;
    sim::Document* document_;
};

TEST_F(PDFRenderingTest, TheDocumentBecomesABase64PDFThatAPDFReaderOpens) {
    testing_support::ReferenceCheck check;
    _SnpRunnerExportDocAsPDF runner;
    EncodedPreview pdf = runner.GetPDFPreviewBase64(Doc());
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(0, pdf.height);
    EXPECT_EQ(0, pdf.width);
    EXPECT_FALSE(Exists(temporaryPath_));
    std::vector<unsigned char> bytes = testing_support::DecodeBase64(pdf.text);
    EXPECT_EQ(4 * ((bytes.size() + 2) / 3), pdf.text.size());
    std::string copy = cacheFolder_.Path() + "/copy.pdf";
    std::ofstream(copy, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    std::string command = "pdfinfo '" + copy + "' > '" + copy + ".txt' 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::ifstream info(copy + ".txt");
    std::string report((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, report.find("Pages:           2")) << report;
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(PDFRenderingTest, WithoutProvidersEveryFailureIsShownInOrder) {
    SetProviders({});
    testing_support::ReferenceCheck check;
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    EXPECT_EQ((std::vector<std::string>{"the export providers if not found", kExportFailed,
                                        "bytearray is empty or null", "base64 bytearray is empty"}),
              Alerts());
    EXPECT_REFERENCES_BALANCED(check);
}

// Whatever a provider that reports a failure left in the file is not taken for a PDF.
TEST_F(PDFRenderingTest, AFailedExportGivesNoPDFWhateverItLeft) {
    SetProviders({sim::MakeScriptedExportProvider(sim::ProviderScript::kFailsOnExport)});
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    EXPECT_EQ((std::vector<std::string>{kExportFailed, kExportFailed, "bytearray is empty or null",
                                        "base64 bytearray is empty"}),
              Alerts());
    EXPECT_FALSE(Exists(temporaryPath_));
}

// A PDF cut short by a full disk or a file-size limit is a failed export: the record gets no
// PDF, and the part written is not left behind.
TEST_F(PDFRenderingTest, APDFThatCouldNotBeWrittenWholeIsAFailedExport) {
    _SnpRunnerExportDocAsPDF runner;
    const size_t whole =
        testing_support::DecodeBase64(runner.GetPDFPreviewBase64(Doc()).text).size();
    ASSERT_GT(whole, 0u);
    for (const rlim_t limit : {rlim_t{0}, rlim_t{whole / 2}, rlim_t{whole - 1}}) {
        SCOPED_TRACE(limit);
        host->ShownAlerts().shown.clear();
        testing_support::ReferenceCheck check;
        EncodedPreview pdf;
        {
            const testing_support::FileSizeLimit limited(limit);
            pdf = runner.GetPDFPreviewBase64(Doc());
        }
        EXPECT_TRUE(pdf.text.empty());
        EXPECT_EQ(
            (std::vector<std::string>{kExportFailed, kExportFailed, "bytearray is empty or null",
                                      "base64 bytearray is empty"}),
            Alerts());
        EXPECT_FALSE(Exists(temporaryPath_));
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(PDFRenderingTest, AFileLeftByAnEarlierRunIsNotTakenForThisRunsExport) {
    SetProviders({sim::MakeScriptedExportProvider(sim::ProviderScript::kRefuses)});
    ASSERT_EQ(temporaryPath_, TemporaryFile().GetPath());
    std::ofstream(temporaryPath_) << "%PDF-1.4 stale";
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    EXPECT_EQ(kExportFailed, Alerts().at(0));
    EXPECT_EQ("bytearray is empty or null", Alerts().at(1));
    EXPECT_FALSE(Exists(temporaryPath_));
}

TEST_F(PDFRenderingTest, WithoutAPathToReadItBackNothingIsExportedOrLeftBehind) {
    hostsdk::InjectFaultAt("FileUtils::SysFileToPMString", 1, hostsdk::FaultMode::kFail);
    const size_t exportsBefore = host->HostCommands().ProcessedPDFExportSettings().size();
    _SnpRunnerExportDocAsPDF runner;
    EXPECT_TRUE(runner.GetPDFPreviewBase64(Doc()).text.empty());
    EXPECT_EQ(exportsBefore, host->HostCommands().ProcessedPDFExportSettings().size());
    EXPECT_FALSE(Exists(temporaryPath_));
    EXPECT_EQ(
        (std::vector<std::string>{"One or more preconditions are not met - exiting", kExportFailed,
                                  "bytearray is empty or null", "base64 bytearray is empty"}),
        Alerts());
}

TEST_F(PDFRenderingTest, ProvidersAreTriedInTurnWithTheSettingsSentAnewForEach) {
    struct Case {
        const char* name;
        sim::ProviderScript first;
        std::vector<std::string> alerts;
    };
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
        EXPECT_EQ(0, ExportDocumentToPDF(Doc(), TemporaryFile(), PMString("PDF (Print)")));
        EXPECT_EQ(c.alerts, Alerts());
        EXPECT_EQ(processedBefore + 2, host->HostCommands().ProcessedPDFExportSettings().size());
        EXPECT_TRUE(Exists(temporaryPath_));
        std::remove(temporaryPath_.c_str());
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
        const int32 expected[] = {1, 14, 0, r, r, r, r, 4, 4, 4, r, r, r, r, r, r, 1};
        sim::PDFExportSettings settings;
        for (int32 i = 0; i < 17; ++i) settings.push_back({i + 1, expected[i]});
        EXPECT_EQ(settings, host->HostCommands().ProcessedPDFExportSettings().back());
    }
}

TEST_F(PDFRenderingTest, WithThePDFSwitchedOffNothingHappens) {
    IncludePDFFlag = 0;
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
        hostsdk::ResetFaults();
        if (c.fault) hostsdk::InjectFaultAt(c.fault, 1, hostsdk::FaultMode::kFail);
        EXPECT_EQ(
            1, ExportDocumentToPDF(c.document ? Doc() : nullptr, c.file, PMString("PDF (Print)")));
        EXPECT_EQ(std::vector<std::string>{c.alert}, Alerts());
    }
}

TEST_F(PDFRenderingTest, ReadAndRemoveFileReportsEmptyAndMissingFiles) {
    std::string empty = cacheFolder_.Path() + "/empty.pdf";
    std::ofstream(empty).flush();
    uint8* bytes = nullptr;
    EXPECT_EQ(0u, ReadAndRemoveFile(&bytes, empty));
    EXPECT_FALSE(Exists(empty));
    EXPECT_EQ(0u, ReadAndRemoveFile(&bytes, empty));
    EXPECT_EQ(nullptr, bytes);
    EXPECT_EQ((std::vector<std::string>{"failed to read the generated pdf-file: file size is 0",
                                        "failed to open the generated pdf-file"}),
              Alerts());
}

TEST_F(PDFRenderingTest, TheHostsPathTextForTheTemporaryFileNamesThePOSIXFile) {
    SDKFileHelper helper(PMString("Library:Caches:KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf"));
    EXPECT_EQ(temporaryPath_, helper.GetIDFile().GetPath());
    std::string text = helper.GetPath().GetUTF8String();
    ASSERT_EQ(0u, text.find("Disk:"));
    text.erase(0, 4);
    for (char& c : text) {
        if (c == ':') c = '/';
    }
    EXPECT_EQ(temporaryPath_, text);
    EXPECT_TRUE(Exists(cacheFolder_.Path() + "/preview-host/Library/Caches"));
}

}  // namespace
