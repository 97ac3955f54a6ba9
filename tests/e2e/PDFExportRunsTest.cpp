// preview-host runs that export the document as PDF: previews several at once, sharing one cache
// folder, and previews and the export snippet under a file-size limit. Each gets the whole PDF or
// none, and no temporary or partial PDF stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Base64Decoding.h"
#include "support/RecordCheck.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"

namespace {

using testing_support::CommandResult;
using testing_support::ReadWholeFile;
using testing_support::RunShell;

const std::string kCatalogue = std::string(SOURCE_DIR) + "/examples/catalogue.json";
constexpr int kCataloguePages = 3;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The bytes of the record's PDF.
std::string PDFOf(const std::string& record) {
    const size_t element = record.find("<PDF bytes=\"");
    const size_t data = record.find("<Data>", element);
    const size_t end = record.find("</Data>", data);
    if (element == std::string::npos || data == std::string::npos || end == std::string::npos) {
        return "";
    }
    const std::vector<unsigned char> bytes =
        testing_support::DecodeBase64(record.substr(data + 6, end - data - 6));
    return std::string(bytes.begin(), bytes.end());
}

class PDFExportRunsTest : public ::testing::Test {
protected:
    // A run with the PDF on, with preferences of its own (numbered) and the shared cache folder.
    std::string Run(int number, const std::string& more) const {
        const std::string n = std::to_string(number);
        return "XDG_CACHE_HOME='" + folder + "/cache' " + PREVIEW_HOST_PATH + " run '" +
               kCatalogue + "' --set pdf=true --plugin " + PLUGIN_PATH + " --prefs '" + folder +
               "/prefs-" + n + "' " + more;
    }
    std::vector<std::string> LeftInCaches() const {
        std::vector<std::string> names;
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(
                 folder + "/cache/preview-host/Library/Caches", missing)) {
            names.push_back(entry.path().filename());
        }
        return names;
    }

    testing_support::TemporaryFolder scratch;
    std::string folder = scratch.Path();
};

TEST_F(PDFExportRunsTest, RunsAtOnceEachEmbedTheWholePDF) {
    constexpr int kRuns = 6;
    constexpr int kSignals = 8;  // each run exports as often, to overlap with the others
    std::string signals;
    for (int i = 0; i < kSignals; ++i) signals += "--signal 3600 ";
    std::string together;
    for (int i = 1; i <= kRuns; ++i) {
        const std::string n = std::to_string(i);
        const std::string run = Run(i, signals + "--record-out '" + folder + "/record-" + n + "'");
        together += "(" + run + " > '" + folder + "/out-" + n + "' 2>&1; echo $? > '" + folder +
                    "/status-" + n + "') & ";
    }
    const CommandResult all = RunShell(together + "wait");
    ASSERT_EQ(0, all.status) << all.output;
    for (int i = 1; i <= kRuns; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        const std::string output = ReadWholeFile(folder + "/out-" + n);
        EXPECT_EQ("0\n", ReadWholeFile(folder + "/status-" + n)) << output;
        EXPECT_FALSE(Contains(output, "alert:")) << output;
        const std::string record = ReadWholeFile(folder + "/record-" + n);
        testing_support::ExpectSoundRecord(record, {.documentPages = kCataloguePages});
        const std::string pdf = PDFOf(record);
        EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.size() << " bytes";
        EXPECT_TRUE(pdf.ends_with("%%EOF\n")) << pdf.size() << " bytes";
    }
    EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
}

// As `ulimit -f 8` (4 KiB in the shell's 512-byte blocks) cuts the PDF short, the record gets no
// PDF and the run says so; the record itself goes to a pipe, which the limit does not touch.
TEST_F(PDFExportRunsTest, UnderAFileSizeLimitTheRecordGetsNoPDF) {
    const CommandResult run =
        RunShell("trap '' XFSZ; ulimit -f 8; " + Run(1, "--record-out /dev/stdout"));
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_TRUE(Contains(run.output, "alert: failed to export the document to the pdf\n"))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "<PDF bytes=\"0\"")) << run.output;
    EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
}

// The export snippet under the same limit: a failure, said as such, and no part of a PDF left.
TEST_F(PDFExportRunsTest, UnderAFileSizeLimitTheExportSnippetFails) {
    std::string pages;
    for (int i = 0; i < 40; ++i)
        pages += std::string(i ? "," : "") + R"({"width": 300, "height": 200})";
    testing_support::WriteWholeFile(
        folder + "/pages.json",
        R"({"format": 1, "name": "pages.ldoc", "spreads": [{"pages": [)" + pages + "]}]}");
    const CommandResult run =
        RunShell("trap '' XFSZ; ulimit -f 8; " + std::string(PREVIEW_HOST_PATH) +
                 " snippet ExportDocAsPDF '" + folder + "/pages.json' --answer 0 --plugin " +
                 PLUGIN_PATH + " --prefs '" + folder + "/prefs'");
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_TRUE(Contains(run.output, "log: ExportDocAsPDF failed!\n")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder + "/pages.pdf"));
}

}  // namespace
