/*
 * Tests the per-page JPEG previews from CreateJPEGPreviews, whose records hold base64 JPEG text
 * with a pixel height and width, and tests CreateSnapshot on its own. libjpeg decodes each result
 * to prove it is a real image of the stated size. The host's snapshot service can replace a page's
 * image, fail exports and record each snapshot request. The tests check the retries in a growing
 * buffer, where the page loop stops, and the limits put on the resolution. The fixture sets
 * PreviewResolution to 72 before and after each test.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cmath>
#include <limits>

#include "FaultInjection.h"
#include "IDocument.h"
#include "common/Settings.h"
#include "preview/PageJPEGRenderings.h"
#include "support/Base64Decoding.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"
#include "support/TestPages.h"

using testing_support::PagesLayout;
using testing_support::PageUIDs;
using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

struct DecodedImage {
    bool ok = false;
    unsigned width = 0;
    unsigned height = 0;
};

// Returns ok only if the header parses. Every scanline is read, so the whole image is decoded, not
// just its header.
DecodedImage DecodeJPEG(const std::vector<unsigned char>& bytes) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    DecodedImage image;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        jpeg_start_decompress(&info);
        // One row of samples: the width times the number of colour components.
        std::vector<JSAMPLE> row(info.output_width * info.output_components);
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
        image = {true, info.output_width, info.output_height};
    }
    jpeg_destroy_decompress(&info);
    return image;
}

class PageJPEGRenderingsTest : public ::testing::Test {
protected:
    void SetUp() override { PreviewResolution = 72.0; }
    void TearDown() override { PreviewResolution = 72.0; }

    sim::Document& Open(const std::vector<std::pair<double, double>>& sizes) {
        sim::Document& document = host->GetSession().OpenDocument(PagesLayout(sizes));
        // Page UIDs are kept in page order so tests can delete a page by its index.
        pages = PageUIDs(document);
        return document;
    }
    static IDocument* Doc(sim::Document& document) {
        return document.DocumentBoss().Find<IDocument>();
    }

    TestHost host{PlugInSource::kLinkedIn};
    std::vector<UID> pages;
};

TEST_F(PageJPEGRenderingsTest, EveryPageIsARealJPEGOfItsPixelSize) {
    sim::Document& document =
        Open({{testing_support::kA4Width, testing_support::kA4Height}, {300.4, 200.5}});
    testing_support::ReferenceCheck check;
    CreatePagesPreview preview;
    const auto& records = preview.CreateJPEGPreviews(Doc(document), document.Ref());
    ASSERT_EQ(2u, records.size());
    // Pairs of height and width at 72 dpi, rounded to the nearest pixel: 300.4 gives a width of
    // 300 and 200.5 a height of 201.
    const int32 expected[][2] = {{842, 595}, {201, 300}};
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], records[i].height);
        EXPECT_EQ(expected[i][1], records[i].width);
        DecodedImage image = DecodeJPEG(testing_support::DecodeBase64(records[i].text));
        ASSERT_TRUE(image.ok);
        EXPECT_EQ(unsigned(expected[i][0]), image.height);
        EXPECT_EQ(unsigned(expected[i][1]), image.width);
    }
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(PageJPEGRenderingsTest, AnExportThatFailsOrFillsTheBufferIsRepeatedInADoubleBuffer) {
    struct Case {
        const char* name;
        // An image exactly filling the initial buffer is taken as not fitting, so its export is
        // repeated as well.
        bool exactFit;  // otherwise the first export fails
    };
    for (const Case& c : {Case{"image of exactly 8 MiB", true}, Case{"failure once", false}}) {
        SCOPED_TRACE(c.name);
        TestHost fresh(PlugInSource::kLinkedIn);
        sim::Document& document =
            fresh->GetSession().OpenDocument(PagesLayout({{100, 100}, {50, 50}}));
        PageUIDs(document);
        // An image exactly the size of the initial buffer, filled with a single repeated byte.
        std::vector<uchar> image(kInitialJPEGBufferSize, 0x5A);
        if (c.exactFit) {
            fresh->Snapshots().ReplacePageJPEG(document, 0, image);
        } else {
            // A smaller image, so here only the injected failure forces the repeat.
            image.resize(1000);
            fresh->Snapshots().ReplacePageJPEG(document, 0, image);
            fresh->Snapshots().FailNextExports(1);
        }
        CreatePagesPreview preview;
        const auto& records = preview.CreateJPEGPreviews(Doc(document), document.Ref());
        ASSERT_EQ(2u, records.size());
        // The decoded record equals the replaced image byte for byte, so the repeat kept all of
        // it.
        EXPECT_EQ(image, testing_support::DecodeBase64(records[0].text));
        // Two exports of the first page, one of the second in the grown buffer.
        EXPECT_EQ(3, fresh->Snapshots().ExportCount());
    }
}

TEST_F(PageJPEGRenderingsTest, APageWhoseExportNeverSucceedsEndsThePagesAtTheLargestBuffer) {
    sim::Document& document = Open({{100, 100}, {100, 100}});
    // More failures than any buffer size can use up.
    host->Snapshots().FailNextExports(1000);
    CreatePagesPreview preview;
    EXPECT_TRUE(preview.CreateJPEGPreviews(Doc(document), document.Ref()).empty());
    // 8, 16, 32, 64, 128 and 256 MiB.
    EXPECT_EQ(6, host->Snapshots().ExportCount());
    // Only the first page was requested; the pages after it are not tried.
    EXPECT_EQ(1u, host->Snapshots().Requests().size());
}

TEST_F(PageJPEGRenderingsTest, AnInvalidThirdPageLeavesTheRecordsOfTheFirstTwo) {
    sim::Document& document = Open({{100, 100}, {100, 100}, {100, 100}, {100, 100}});
    // Deleting the third page leaves the first two records; the fourth page is never reached.
    document.GetDataBase().Delete(pages[2]);
    CreatePagesPreview preview;
    EXPECT_EQ(2u, preview.CreateJPEGPreviews(Doc(document), document.Ref()).size());
}

TEST_F(PageJPEGRenderingsTest, AMissingImageAccessorEndsThePagesAfterThatPage) {
    sim::Document& document = Open({{100, 100}, {100, 100}, {100, 100}});
    // The second accessor call fails, so only the first page gives a record, though the second
    // page was requested.
    hostsdk::InjectFaultAt("SnapshotUtils::CreateAGMImageAccessor", 2, hostsdk::FaultMode::kFail);
    CreatePagesPreview preview;
    EXPECT_EQ(1u, preview.CreateJPEGPreviews(Doc(document), document.Ref()).size());
    EXPECT_EQ(2u, host->Snapshots().Requests().size());
}

TEST_F(PageJPEGRenderingsTest, NoDocumentOrNoPagesGivesNoRecordAndNoSnapshot) {
    sim::Document& withoutPages = Open({});
    CreatePagesPreview preview;
    // Neither a document without pages nor a null document makes any snapshot request.
    EXPECT_TRUE(preview.CreateJPEGPreviews(Doc(withoutPages), withoutPages.Ref()).empty());
    EXPECT_TRUE(preview.CreateJPEGPreviews(nullptr, UIDRef()).empty());
    EXPECT_TRUE(host->Snapshots().Requests().empty());
}

TEST_F(PageJPEGRenderingsTest, ANewCallDiscardsTheRecordsOfTheLastOne) {
    sim::Document& document = Open({{100, 100}, {100, 100}});
    CreatePagesPreview preview;
    preview.CreateJPEGPreviews(Doc(document), document.Ref());
    document.GetDataBase().Delete(pages[1]);
    // The earlier call's two records are gone, and only the remaining page is returned.
    EXPECT_EQ(1u, preview.CreateJPEGPreviews(Doc(document), document.Ref()).size());
}

TEST_F(PageJPEGRenderingsTest, TheSnapshotGetsItsArgumentsAndABoundedResolution) {
    sim::Document& document = Open({{100, 100}});
    struct Case {
        double stored;
        double used;
    };
    const Case cases[] = {
        {150, 150},    {72, 72},           {0, 72},
        {-300, 72},    {std::nan(""), 72}, {std::numeric_limits<double>::infinity(), 72},
        {1e300, 2400}, {0.25, 1}};
    for (const Case& c : cases) {
        PreviewResolution = c.stored;
        CreatePagesPreview preview;
        preview.CreateJPEGPreviews(Doc(document), document.Ref());
        // The last request is the one made by this iteration's call.
        const hostsdk::SnapshotRequest& request = host->Snapshots().Requests().back();
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(c.used, request.xResolution);
        EXPECT_EQ(c.used, request.yResolution);
        EXPECT_EQ(UIDRef(&document.GetDataBase(), pages[0]), request.item);
        EXPECT_EQ(1.0, request.xScale);
        EXPECT_EQ(1.0, request.yScale);
        EXPECT_EQ(0.0, request.minimumResolution);
        // Apart from the resolution, every argument is fixed whatever PreviewResolution holds.
        EXPECT_EQ(0x200, request.drawingFlags);
        EXPECT_EQ((std::array<int, 3>{1, 0, 0}),
                  (std::array<int, 3>{request.drawPasteboard, request.drawGrayGreek,
                                      request.drawOverprint}));
        EXPECT_EQ(3, request.transparencyQuality);
        EXPECT_EQ(7.0, request.bleed);
        EXPECT_EQ(1, request.fullResolutionGraphics);
        EXPECT_EQ(0, request.drawSpread);
    }
}

TEST_F(PageJPEGRenderingsTest, CreateSnapshotRefusesAnUnusableReference) {
    sim::Document& document = Open({{100, 100}});
    CreatePagesPreview preview;
    // Returns 1 for a null reference, an invalid UID or a UID with no object, and 0 for a real
    // page.
    EXPECT_EQ(1, preview.CreateSnapshot(UIDRef()));
    EXPECT_EQ(1, preview.CreateSnapshot(UIDRef(&document.GetDataBase(), kInvalidUID)));
    EXPECT_EQ(1, preview.CreateSnapshot(UIDRef(&document.GetDataBase(), 9999)));
    EXPECT_EQ(0, preview.CreateSnapshot(UIDRef(&document.GetDataBase(), pages[0])));
}

}  // namespace
