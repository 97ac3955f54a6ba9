// The stand-in host's PDF export: a whole PDF or no file, and a result that says which.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "Host.h"
#include "IDocument.h"
#include "render/ExportProviders.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestPages.h"

namespace {

namespace fs = std::filesystem;

class PDFExportProviderTest : public ::testing::Test {
protected:
    ErrorCode ExportTo(const std::string& path) {
        return provider_->Find<IExportProvider>()->ExportToFile(
            IDFile(path), document_.DocumentBoss().Find<IDocument>(), nullptr,
            PMString("PDF (Print)"), 0);
    }

    sim::Host host_{sim::HostOptions{}};
    // Enough pages for a PDF above the smallest limit below.
    sim::Document& document_{host_.GetSession().OpenDocument(
        testing_support::PagesLayout(std::vector<std::pair<double, double>>(16, {300, 200})))};
    sim::BossRef provider_{sim::MakePDFExportProvider(host_.GetSession(), host_.Rendering())};
    testing_support::TemporaryFolder folder_;
};

TEST_F(PDFExportProviderTest, AWholePDFEndsWithItsTrailer) {
    const std::string path = folder_.Path() + "/whole.pdf";
    ASSERT_EQ(kSuccess, ExportTo(path));
    const std::string pdf = testing_support::ReadWholeFile(path);
    EXPECT_EQ(0u, pdf.find("%PDF-"));
    EXPECT_NE(std::string::npos, pdf.find("startxref"));
    EXPECT_TRUE(pdf.ends_with("%%EOF\n")) << pdf.substr(pdf.size() > 40 ? pdf.size() - 40 : 0);
}

// Every write that falls short fails the export, and the part written is removed.
TEST_F(PDFExportProviderTest, APDFThatCannotBeWrittenWholeFailsAndLeavesNoFile) {
    const std::string whole = folder_.Path() + "/whole.pdf";
    ASSERT_EQ(kSuccess, ExportTo(whole));
    const rlim_t size = fs::file_size(whole);
    ASSERT_GT(size, 4096u) << "the document must make a PDF larger than the smallest limit";
    const struct {
        const char* name;
        rlim_t limit;
    } cases[] = {
        {"4 KiB", 4096},
        {"all but the last byte", size - 1},
        {"nothing at all", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Path() + "/limited.pdf";
        ErrorCode result;
        {
            const testing_support::FileSizeLimit limit(c.limit);
            result = ExportTo(path);
        }
        EXPECT_EQ(kFailure, result);
        EXPECT_FALSE(fs::exists(path));
    }
    const testing_support::FileSizeLimit exactly(size);
    EXPECT_EQ(kSuccess, ExportTo(folder_.Path() + "/exactly.pdf"));
}

TEST_F(PDFExportProviderTest, ATargetThatTakesNoPDFFailsAndIsLeftAsItWas) {
    EXPECT_EQ(kFailure, ExportTo(folder_.Path() + "/missing/folder.pdf"));
    EXPECT_FALSE(fs::exists(folder_.Path() + "/missing"));
    // Every write to it fails as on a full disk; a device is never removed.
    EXPECT_EQ(kFailure, ExportTo("/dev/full"));
    struct stat full;
    ASSERT_EQ(0, stat("/dev/full", &full));
    EXPECT_TRUE(S_ISCHR(full.st_mode));
}

}  // namespace
