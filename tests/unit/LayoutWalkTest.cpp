/*
 * Checks that InspectLayoutModelRunner.InspectDocument walks a simulated document into the global
 * CurrentPageItemCollector, recording its pages, stories and images. The fixture owns a TestHost
 * and deletes the global collector when a test ends. Walk replaces that collector with a fresh one
 * before every walk, so each walk starts from an empty record. The tests cover page numbering
 * across spreads, a document with only masters, story text split over threaded frames, image links
 * and anchored images, and walking a document that is not in front. One test calls
 * ReportLayoutNode directly to show an item is dropped until its page has been recorded, and a
 * page met twice keeps its first spread.
 */
#include <gtest/gtest.h>

#include "IDocument.h"
#include "InterfacePtr.h"
#include "layout/LayoutModel.h"
#include "preview/LayoutWalk.h"
#include "preview/PageItemCollector.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

namespace {

using testing_support::PlugInSource;

class LayoutWalkTest : public testing::Test {
protected:
    // host_ is built before any test body runs, taking its plug-in from the kLinkedIn source.
    LayoutWalkTest() : host_(PlugInSource::kLinkedIn) {}
    // The collector is global, so it is deleted here for a test that stops early on a failed
    // ASSERT and never reaches its own delete. Setting it to nullptr makes the next delete, in
    // Walk or here, a no-op.
    ~LayoutWalkTest() override {
        delete CurrentPageItemCollector;
        CurrentPageItemCollector = nullptr;
    }

    // Builds the document from the JSON layout and opens it in the host's session. A later call
    // opens another document, which then stands in front.
    sim::Document& Open(const std::string& json) {
        return host_->GetSession().OpenDocument(testing_support::LayoutFromJSON(json));
    }
    // Walks the document into a fresh collector.
    KAV5TOVPageItemCollector& Walk(sim::Document& document) {
        // The walk reports into the global CurrentPageItemCollector, so the old collector is
        // dropped first and a new, empty one is installed before the inspection runs.
        delete CurrentPageItemCollector;
        CurrentPageItemCollector = new KAV5TOVPageItemCollector;
        InterfacePtr<IDocument> documentInterface(&document.DocumentBoss(), UseDefaultIID());
        // InspectDocument must return 0 for the walk to count as successful; its result is checked
        // but the collector is returned either way.
        EXPECT_EQ(0, InspectLayoutModelRunner.InspectDocument(documentInterface));
        return *CurrentPageItemCollector;
    }

    testing_support::TestHost host_;
};

// Pages are numbered 1, 2, 3 across both spreads in order, and each keeps the number of its own
// spread. The master page would be number 4 if it were counted.
TEST_F(LayoutWalkTest, NumbersPagesAcrossSpreadsInDocumentOrder) {
    sim::Document& document = Open(R"({"format": 1,
      "spreads": [{"pages": [{"width": 100, "height": 200}, {"width": 50, "height": 200, "inner": [5, 5, 55, 205]}]},
                  {"pages": [{"width": 30, "height": 40}]}],
      "masters": [{"pages": [{"width": 100, "height": 200}]}]})");
    // Built before the inner scope, so it counts every reference taken by the walk and the
    // collector.
    testing_support::ReferenceCheck check;
    {
        KAV5TOVPageItemCollector& collector = Walk(document);
        EXPECT_EQ(2u, collector.GetSpreadCount());
        // After the walk the current spread is the last one visited, spread 2.
        EXPECT_EQ(2u, collector.GetCurrentSpread());
        struct Expected {
            int32 page;
            uint64 spread;
            PMRect inner;
            double width;
        };
        PMRect firstPage;
        // Each row gives a page's number, its spread, its inner bounds and its pasteboard width.
        // The second page keeps its given inner bounds [5, 5, 55, 205] rather than starting at the
        // origin.
        for (Expected e : {Expected{1, 1, PMRect(0, 0, 100, 200), 100},
                           Expected{2, 1, PMRect(5, 5, 55, 205), 50},
                           Expected{3, 2, PMRect(0, 0, 30, 40), 30}}) {
            CollectedPage page;
            ASSERT_TRUE(collector.GetPage(e.page, page)) << e.page;
            EXPECT_EQ(e.spread, page.spreadNumber);
            EXPECT_EQ(e.page, page.pageNumber);
            EXPECT_EQ(e.inner, page.innerBounds);
            EXPECT_EQ(e.width, page.pasteboardBounds.Width());
            // Every page must point back to the walked document's database and carry a transform.
            EXPECT_EQ(&document.GetDataBase(), page.database);
            EXPECT_TRUE(page.transform);
            // Page 1's pasteboard bounds are kept so that page 2's left edge can be compared with
            // them. Page 1 is 100 wide, so page 2 must start exactly where page 1 ends.
            if (e.page == 1) firstPage = page.pasteboardBounds;
            if (e.page == 2) {
                EXPECT_EQ(firstPage.Right(), page.pasteboardBounds.Left());
            }
        }
        CollectedPage master;
        EXPECT_FALSE(collector.GetPage(4, master));  // master pages are not in the page list
        // GetSpreadPages fills the list with the numbers of the pages in spread 1, here pages 1
        // and 2.
        EXPECT_EQ((CollectedPageNumbers{1, 2}), [&] {
            CollectedPageNumbers pages;
            collector.GetSpreadPages(1, pages);
            return pages;
        }());
        // Deleting the collector inside the scope releases whatever it holds before the balance is
        // checked.
        delete CurrentPageItemCollector;
        CurrentPageItemCollector = nullptr;
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// The only page and text frame sit on a master, so the walk finds no spread, no story and no
// image. Both spread counts stay 0.
TEST_F(LayoutWalkTest, ADocumentWithoutSpreadsGivesNothing) {
    sim::Document& document = Open(R"({"format": 1, "stories": [{"text": "on a master"}],
        "masters": [{"pages": [{"width": 10, "height": 10}],
                     "items": [{"kind": "text", "bounds": [0, 0, 5, 5], "story": 0}]}]})");
    KAV5TOVPageItemCollector& collector = Walk(document);
    EXPECT_EQ(0u, collector.GetSpreadCount());
    EXPECT_EQ(0u, collector.GetCurrentSpread());
    EXPECT_TRUE(collector.GetImages().empty());
    EXPECT_TRUE(collector.GetStories().empty());
}

// One spread of two pages 100 wide; page 2 starts at x = 100 in the spread.
constexpr const char* kItems = R"({"format": 1,
  "spreads": [{"pages": [{"width": 100, "height": 200}, {"width": 100, "height": 200}],
    "items": [
      {"kind": "image", "bounds": [110, -20, 250, 30],
       "links": [{"path": "/Volumes/Jobs/first.tif", "name": "first & <one>"}, {"path": "/b/second.tif"}]},
      {"kind": "text", "bounds": [10, 10, 90, 50], "story": 0, "span": 9},
      {"kind": "text", "bounds": [10, 60, 90, 90], "story": 0},
      {"kind": "text", "bounds": [10, 100, 90, 120], "story": 1},
      {"kind": "group", "items": [
        {"kind": "image", "bounds": [500, 0, 600, 50], "links": [{"path": "/p/pasteboard.tif"}]},
        {"kind": "text", "bounds": [500, 60, 600, 90], "story": 2}]},
      {"kind": "rectangle", "bounds": [5, 5, 6, 6]}]}],
  "stories": [{"text": "Fish & <chips> end",
               "anchored": [{"kind": "image", "bounds": [120, 150, 130, 160], "links": [{"path": "/a/anchored.tif"}]}]},
              {"text": ""},
              {"text": "on the pasteboard"}]})";

// Story 0 runs through two frames. The first frame spans 9 characters, so it shows "Fish & <c" and
// the second shows the rest. Story 2's frame and the second image sit in a group at x 500, beyond
// both pages, and the rectangle carries no text or link, so none of these is recorded.
TEST_F(LayoutWalkTest, RecordsStoriesAndImagesOnTheirPages) {
    sim::Document& document = Open(kItems);
    testing_support::ReferenceCheck check;
    {
        KAV5TOVPageItemCollector& collector = Walk(document);
        const auto& stories = collector.GetStories();
        ASSERT_EQ(3u, stories.size());
        struct StoryCase {
            int64 page;
            const char16_t* text;
            double x, y, xx, yy;
        };
        const StoryCase expectedStories[] = {
            {1, u"Fish & <c", 10, 10, 90, 50},  // unchanged, not escaped
            {1, u"hips> end", 10, 60, 90, 90},  // the rest, without the final character
            {1, u"", 10, 100, 90, 120},         // a frame showing nothing
        };
        // Rows follow the order in which the walk meets the frames; bounds are compared in page
        // coordinates, which on page 1 equal the spread's.
        for (size_t i = 0; i < 3; ++i) {
            const StoryCase& e = expectedStories[i];
            EXPECT_EQ(e.page, stories[i].pageNumber);
            EXPECT_EQ(std::u16string(e.text), stories[i].text.Units());
            EXPECT_EQ(e.x, stories[i].x);
            EXPECT_EQ(e.y, stories[i].y);
            EXPECT_EQ(e.xx, stories[i].xx);
            EXPECT_EQ(e.yy, stories[i].yy);
        }
        const auto& images = collector.GetImages();
        ASSERT_EQ(2u, images.size());
        // Only the first of two links; the item sticks out of its page and keeps its bounds.
        EXPECT_EQ(2, images[0].pageNumber);
        EXPECT_EQ(PMString("first & <one>"), images[0].linkName);
        EXPECT_EQ(PMString("/Volumes/Jobs/first.tif"), images[0].linkPath);
        // Page 2 starts at x = 100 in the spread, so the spread bounds [110, -20, 250, 30] become
        // x 10 to 150. The y values stay -20 to 30 even though the item rises above the page.
        EXPECT_EQ(10, images[0].x);
        EXPECT_EQ(-20, images[0].y);
        EXPECT_EQ(150, images[0].xx);
        EXPECT_EQ(30, images[0].yy);
        // The anchored image comes after every item of every spread.
        EXPECT_EQ(2, images[1].pageNumber);
        EXPECT_EQ(PMString("/a/anchored.tif"), images[1].linkPath);
        // The anchored image lies at spread x 120, which is 20 on page 2, whose left edge is at
        // 100.
        EXPECT_EQ(20, images[1].x);
        EXPECT_EQ(150, images[1].y);
        delete CurrentPageItemCollector;
        CurrentPageItemCollector = nullptr;
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// The second Open puts another document with its own linked image in front. The walk must still
// report the walked document's two images, starting with first.tif rather than other.tif.
TEST_F(LayoutWalkTest, TheWalkedDocumentsOwnLinksCountWhenAnotherIsInFront) {
    sim::Document& walked = Open(kItems);
    Open(R"({"format": 1, "spreads": [{"pages": [{"width": 100, "height": 200}],
             "items": [{"kind": "image", "bounds": [0, 0, 10, 10], "links": [{"path": "/other.tif"}]}]}]})");
    KAV5TOVPageItemCollector& collector = Walk(walked);
    ASSERT_EQ(2u, collector.GetImages().size());
    EXPECT_EQ(PMString("/Volumes/Jobs/first.tif"), collector.GetImages()[0].linkPath);
}

// Feeds nodes to ReportLayoutNode by hand rather than through a walk, so the collector is
// installed directly and the current spread is set explicitly.
TEST_F(LayoutWalkTest, ItemsBeforeTheirPageAndPagesMetTwice) {
    sim::Document& document = Open(kItems);
    testing_support::ReferenceCheck check;
    {
        CurrentPageItemCollector = new KAV5TOVPageItemCollector;
        sim::LayoutModel& model = *sim::LayoutOf(document);
        // The first frame of story 0 lies on page 1, which has not been reported yet.
        sim::LayoutNode& text = *model.Stories()[0]->frames[0];
        // The frame's page is not recorded yet: nothing comes of it.
        ReportLayoutNode(text.boss);
        EXPECT_TRUE(CurrentPageItemCollector->GetStories().empty());
        // A null node must record nothing, since story count 1 is expected further down.
        ReportLayoutNode(nullptr);

        // The page is first reported under spread 1, then again under spread 7. GetPage still
        // gives spread 1 and spread 7 owns no page, so the first report wins.
        CurrentPageItemCollector->SetCurrentSpread(1);
        ReportLayoutNodeCallback(model.Pages()[0]->boss);
        CurrentPageItemCollector->SetCurrentSpread(7);
        ReportLayoutNode(model.Pages()[0]->boss);
        CollectedPage page;
        ASSERT_TRUE(CurrentPageItemCollector->GetPage(1, page));
        EXPECT_EQ(1u, page.spreadNumber);
        EXPECT_EQ(1u, CurrentPageItemCollector->CountSpreadPages(1));
        EXPECT_EQ(0u, CurrentPageItemCollector->CountSpreadPages(7));

        // With page 1 now known, the same frame yields one story.
        ReportLayoutNode(text.boss);
        EXPECT_EQ(1u, CurrentPageItemCollector->GetStories().size());
        delete CurrentPageItemCollector;
        CurrentPageItemCollector = nullptr;
    }
    EXPECT_REFERENCES_BALANCED(check);
}

}  // namespace
