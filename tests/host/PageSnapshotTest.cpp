/*
 * Tests the host's page snapshots: the pixel size derived from page size and resolution, JPEG
 * export into a fixed pointer stream, the hooks that fail or fill exports, and how rendering time
 * is counted. It also tests conversion between colon path text and POSIX paths. The fixture opens
 * a single 400 by 300 page and builds a SnapshotUtils on it. Export keeps the buffer's last 16
 * bytes outside the stream, so any overrun would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "FileUtils.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "SnapshotUtils.h"
#include "StreamUtil.h"
#include "render/ExportProviders.h"
#include "support/TemporaryFolder.h"
#include "support/TestHost.h"
#include "support/TestPages.h"

namespace {

// At 72 one point gives one pixel: 32767 wide stays 32767, and 144 doubles the A4 sizes. A 1-point
// side at 36 gives half a pixel, which rounds up to 1. Sizes too small round up to at least one
// pixel. Zero, negative, NaN, infinite or huge resolutions are refused, and so is any side above
// 32767 or a NaN side.
TEST(SnapshotPixelSizeTest, RoundsHalvesUpKeepsOnePixelAndRefusesAbsurdSizes) {
    struct Case {
        double width, height, resolution;
        int32 pixelsWide, pixelsHigh;  // 0: refused
    };
    const Case cases[] = {
        {testing_support::kA4Width, testing_support::kA4Height, 72, 595, 842},
        {testing_support::kA4Width, testing_support::kA4Height, 144, 1191, 1684},
        {1, 1, 36, 1, 1},  // half a pixel rounds up
        {1, 1, 1, 1, 1},   // at least one pixel
        {0, 0, 72, 1, 1},
        {100, 100, 0, 0, 0},
        {100, 100, -72, 0, 0},
        {100, 100, std::nan(""), 0, 0},
        {100, 100, INFINITY, 0, 0},
        {100, 100, 1e9, 0, 0},
        {32767, 100, 72, 32767, 100},
        {32768, 100, 72, 0, 0},  // a side longer than the host draws
        {std::nan(""), 100, 72, 0, 0},
    };
    for (const Case& c : cases) {
        // The same resolution is used horizontally and vertically.
        auto size = sim::SnapshotPixelSize(sim::PageData{c.width, c.height, {}}, c.resolution,
                                           c.resolution);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " @ " << c.resolution);
        if (c.pixelsWide == 0) {
            EXPECT_FALSE(size);
        } else {
            ASSERT_TRUE(size);
            EXPECT_EQ(c.pixelsWide, size->width);
            EXPECT_EQ(c.pixelsHigh, size->height);
        }
    }
}

class PageSnapshotTest : public ::testing::Test {
protected:
    PageSnapshotTest()
        : document_(host_.GetSession().OpenDocument(testing_support::PagesLayout({{400, 300}}))),
          page_(&document_.GetDataBase(), testing_support::PageUIDs(document_).at(0)) {}
    SnapshotUtils Snapshot(double resolution) {
        // Only the resolution varies between the snapshots these tests build; every other argument
        // stays fixed.
        return SnapshotUtils(page_, 1, 1, resolution, resolution, 0, 0x200, 1, 0, 0,
                             SnapshotUtils::kTransparencyHigh, 7, 1, 0);
    }
    // What an export into a buffer of this size gives: its result and the stream's end.
    std::pair<ErrorCode, int64> Export(SnapshotUtils& snapshot, std::vector<char>& buffer) {
        // The stream covers all but the last 16 bytes, which act as a guard that the export must
        // not touch.
        InterfacePtr<IPMStream> stream(
            StreamUtil::CreatePointerStreamWrite(buffer.data(), buffer.size() - 16));
        ErrorCode result = snapshot.ExportImageToJPEG(stream.get(), SnapshotUtils::kSSJPEGBaseline,
                                                      SnapshotUtils::kSSJPEGQualityHigh);
        // Seeking to the end tells how far the export got in the stream.
        return {result, stream->Seek(0, 2)};
    }

    sim::Host host_{sim::HostOptions{}};
    sim::Document& document_;
    UIDRef page_;
};

// At 300 the page does not fit in 1000 bytes. The export fails, the stream ends at its 1000-byte
// limit, and the '#' guard is left intact. In 4 MiB the export succeeds and starts with the JPEG
// start marker FF D8.
TEST_F(PageSnapshotTest, AnImageThatDoesNotFitFailsWithoutWritingPastTheBuffer) {
    SnapshotUtils snapshot = Snapshot(300);
    std::vector<char> small(1000 + 16, '#');
    auto [result, end] = Export(snapshot, small);
    EXPECT_NE(kSuccess, result);
    EXPECT_EQ(1000, end);
    EXPECT_EQ(std::string(16, '#'), std::string(small.end() - 16, small.end()));

    std::vector<char> large(4 << 20);
    auto [fits, size] = Export(snapshot, large);
    EXPECT_EQ(kSuccess, fits);
    EXPECT_GT(size, 0);
    EXPECT_EQ('\xFF', large[0]);
    EXPECT_EQ('\xD8', large[1]);
}

// Each hook acts on the given number of exports only. A failed export writes nothing, a filled one
// reaches the stream's full size of 1 MiB minus 16, and the third export, with no hook pending,
// succeeds normally.
TEST_F(PageSnapshotTest, TestsCanFailExportsOrFillTheStream) {
    SnapshotUtils snapshot = Snapshot(72);
    std::vector<char> buffer(1 << 20);
    host_.Snapshots().FailNextExports(1);
    EXPECT_EQ(std::make_pair(kFailure, int64(0)), Export(snapshot, buffer));
    host_.Snapshots().FillStreamOnNextExports(1);
    EXPECT_EQ(std::make_pair(kSuccess, int64(buffer.size() - 16)), Export(snapshot, buffer));
    EXPECT_EQ(kSuccess, Export(snapshot, buffer).first);
}

// Huge, negative and NaN resolutions give neither a JPEG nor an image accessor, and neither does
// UID 999, which names no page here. At 72 the 400 by 300 page gives bounds with bottom 300 and
// right 400.
TEST_F(PageSnapshotTest, AnAbsurdResolutionOrAnUnknownPageGivesNoImage) {
    for (double resolution : {1e12, -1.0, std::nan("")}) {
        SnapshotUtils snapshot = Snapshot(resolution);
        std::vector<char> buffer(1 << 16);
        EXPECT_EQ(kFailure, Export(snapshot, buffer).first);
        EXPECT_EQ(nullptr, snapshot.CreateAGMImageAccessor());
    }
    SnapshotUtils unknown(UIDRef(&document_.GetDataBase(), 999), 1, 1, 72, 72, 0, 0x200, 1, 0, 0,
                          SnapshotUtils::kTransparencyHigh, 7, 1, 0);
    EXPECT_EQ(nullptr, unknown.CreateAGMImageAccessor());
    std::unique_ptr<AGMImageAccessor> image(Snapshot(72).CreateAGMImageAccessor());
    ASSERT_TRUE(image);
    AGMImageBounds bounds = image->GetBounds();
    EXPECT_EQ((std::array<int32, 4>{0, 0, 300, 400}),
              (std::array<int32, 4>{bounds.top, bounds.left, bounds.bottom, bounds.right}));
}

// Both the snapshot export and the PDF export, whose provider shares host_.Rendering(), add to the
// same running total.
TEST_F(PageSnapshotTest, OnlyDrawingAddsToTheHostsRenderingTime) {
    using Duration = sim::RenderingClock::Duration;
    SnapshotUtils snapshot = Snapshot(72);
    EXPECT_EQ(Duration::zero(), host_.Rendering().Total());
    std::vector<char> buffer(1 << 20);
    ASSERT_EQ(kSuccess, Export(snapshot, buffer).first);
    const Duration afterSnapshot = host_.Rendering().Total();
    EXPECT_GT(afterSnapshot, Duration::zero());

    sim::BossRef provider = sim::MakePDFExportProvider(host_.GetSession(), host_.Rendering());
    const testing_support::TemporaryFolder folder;
    const std::string path = folder.Path() + "/pages.pdf";
    EXPECT_EQ(kSuccess, provider->Find<IExportProvider>()->ExportToFile(
                            IDFile(path), document_.DocumentBoss().Find<IDocument>(), nullptr,
                            PMString("PDF (Print)"), 0));
    EXPECT_GT(host_.Rendering().Total(), afterSnapshot);
}

// A leading volume name in colon text maps to the root of a POSIX path, and "Disk:" alone maps to
// "/". Text that is already a slash path passes through unchanged. Going back, the volume name is
// prefixed. Empty text fails and leaves the file empty, and an empty file gives empty text.
TEST(HostPathTextTest, ColonTextsAndPOSIXPathsConvertBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"Disk:Library:Caches:F.pdf", "/Library/Caches/F.pdf"},
        {"/tmp/a b/c.pdf", "/tmp/a b/c.pdf"},
        {"Disk:", "/"},
    };
    for (const auto& [text, path] : cases) {
        IDFile file;
        EXPECT_TRUE(FileUtils::PMStringToIDFile(PMString(text), file));
        EXPECT_EQ(path, file.GetPath());
    }
    EXPECT_EQ(PMString("Disk:tmp:a b:c.pdf"),
              FileUtils::SysFileToPMString(IDFile("/tmp/a b/c.pdf")));
    IDFile none;
    EXPECT_FALSE(FileUtils::PMStringToIDFile(PMString(""), none));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(FileUtils::SysFileToPMString(IDFile()).IsEmpty());
}

}  // namespace
