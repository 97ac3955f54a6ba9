// preview-host runs that export the document as PDF: previews several at once, sharing one cache
// folder, and previews and the export snippet under a file-size limit that the user's shell set.
// Each gets the whole PDF or none, and no temporary or partial PDF stays behind.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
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
using testing_support::WriteWholeFile;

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

// Each file of the folder with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename()] = ReadWholeFile(entry.path());
    }
    return files;
}

// A document of 40 pages, whose PDF is larger than 4 KiB.
std::string PagesDocument() {
    std::string pages;
    for (int i = 0; i < 40; ++i)
        pages += std::string(i ? "," : "") + R"({"width": 300, "height": 200})";
    return R"({"format": 1, "name": "pages.ldoc", "spreads": [{"pages": [)" + pages + "]}]}";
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
    const CommandResult run = RunShell("ulimit -f 8; " + Run(1, "--record-out /dev/stdout"));
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_TRUE(Contains(run.output, "alert: failed to export the document to the pdf\n"))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "<PDF bytes=\"0\"")) << run.output;
    EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
}

// The export snippet under the same limit: a failure, said as such, and no part of a PDF left.
TEST_F(PDFExportRunsTest, UnderAFileSizeLimitTheExportSnippetFails) {
    WriteWholeFile(folder + "/pages.json", PagesDocument());
    const CommandResult run = RunShell(
        "ulimit -f 8; " + std::string(PREVIEW_HOST_PATH) + " snippet ExportDocAsPDF '" + folder +
        "/pages.json' --answer 0 --plugin " + PLUGIN_PATH + " --prefs '" + folder + "/prefs'");
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_TRUE(Contains(run.output, "log: ExportDocAsPDF failed!\n")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder + "/pages.pdf"));
}

// The commands as a user's shell runs them after `ulimit -f 8`, with SIGXFSZ at its default
// action: every write past the limit is a failed write, as on a full disk. Each command says so
// and ends with its status, and no part of a file stays, in the cache folder, beside an output
// file or beside the document; the files that were there before are as they were.
TEST_F(PDFExportRunsTest, UnderAUsersFileSizeLimitEveryWriteFailsWholeAndSaysSo) {
    std::filesystem::create_directories(folder + "/doc");
    std::filesystem::create_directories(folder + "/out");
    WriteWholeFile(folder + "/doc/pages.json", PagesDocument());
    WriteWholeFile(folder + "/doc/pages.pdf", "an older export");
    WriteWholeFile(folder + "/doc/long.json",
                   R"({"format": 1, "name": ")" + std::string(5000, 'n') +
                       R"(", "spreads": [{"pages": [{"width": 20, "height": 10}]}]})");
    WriteWholeFile(folder + "/out/packet.xmp", "an older packet");
    WriteWholeFile(folder + "/out/record.xml", "an older record");
    const auto documents = FilesIn(folder + "/doc");
    const auto outputs = FilesIn(folder + "/out");
    const std::string host = std::string(PREVIEW_HOST_PATH) + " ";
    const std::string common =
        " --plugin " + std::string(PLUGIN_PATH) + " --prefs '" + folder + "/prefs'";
    const std::string packet = folder + "/out/packet.xmp";
    const std::string record = folder + "/out/record.xml";
    constexpr int kKilledByTheSignal = 128 + SIGXFSZ;
    const struct {
        const char* what;
        std::string command;
        int status;
        std::vector<std::string> messages;
    } cases[] = {
        // Shows that the shell starts with the signal at its default action.
        {"a plain writer",
         "head -c 8192 /dev/zero > '" + folder + "/zeros'",
         kKilledByTheSignal,
         {}},
        {"preview with the PDF",
         Run(1, "--xmp-out '" + packet + "' --record-out '" + record + "'"),
         2,
         {"alert: failed to export the document to the pdf\n",
          "preview-host: cannot write " + packet + ": File too large\n"}},
        {"record file",
         Run(2, "--set pdf=false --record-out '" + record + "'"),
         2,
         {"preview-host: cannot write " + record + ": File too large\n"}},
        {"export snippet",
         host + "snippet ExportDocAsPDF '" + folder + "/doc/pages.json' --answer 0" + common,
         1,
         {"log: ExportDocAsPDF failed!\n", "ExportDocAsPDF returned 1\n"}},
        {"standard output",
         "{ " + host + "run '" + folder + "/doc/long.json' --set embed=false" + common + " > '" +
             folder + "/report'; }",
         2,
         {"preview-host: cannot write standard output: File too large\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandResult run = RunShell("ulimit -f 8; " + c.command);
        EXPECT_EQ(c.status, run.status) << run.output;
        for (const std::string& message : c.messages) {
            EXPECT_TRUE(Contains(run.output, message)) << run.output;
        }
        EXPECT_EQ(std::vector<std::string>{}, LeftInCaches());
        EXPECT_EQ(documents, FilesIn(folder + "/doc"));
        EXPECT_EQ(outputs, FilesIn(folder + "/out"));
    }
}

}  // namespace
