/*
 * Tests the collector that keeps page records by page number, spread membership lists and counts,
 * and lists of images and stories. Most tests watch reference counts. Each CollectedPage holds a
 * transform and a geometry interface on a page's boss, so a record adds two references to that
 * boss. The fixture opens one spread of two 10 by 20 pages. Tests keep the collector in an inner
 * block so it is destroyed before the final balance check.
 */
#include <gtest/gtest.h>

#include "ObjectIdentity.h"
#include "layout/LayoutModel.h"
#include "preview/PageItemCollector.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

namespace {

using testing_support::PlugInSource;

class PageItemCollectorTest : public testing::Test {
protected:
    PageItemCollectorTest()
        : host_(PlugInSource::kLinkedIn),
          document_(host_->GetSession().OpenDocument(testing_support::LayoutFromJSON(R"({
            "format": 1, "spreads": [{"pages": [{"width": 10, "height": 20}, {"width": 10, "height": 20}]}]
          })"))) {}

    // A record holding references to the page's two interfaces.
    CollectedPage PageRecord(size_t page, uint64 spread, int64 number) {
        // The page index counts within the layout's pages, so 0 and 1 are the fixture's two pages.
        sim::Boss& boss = *sim::LayoutOf(document_)->Pages()[page]->boss;
        CollectedPage record;
        record.spreadNumber = spread;
        record.pageNumber = number;
        // Each InterfacePtr adds one reference to the boss, so a full record holds two.
        record.transform = InterfacePtr<ITransform>(&boss, UseDefaultIID());
        record.geometry = InterfacePtr<IGeometry>(&boss, UseDefaultIID());
        record.database = boss.GetDataBase();
        record.innerBounds = PMRect(0, 0, 10, 20);
        return record;
    }
    // The boss's current reference count, compared before and after collector calls.
    int32 References(size_t page) const {
        return sim::LayoutOf(document_)->Pages()[page]->boss->References();
    }

    testing_support::TestHost host_;
    sim::Document& document_;
    // Declared last, so it is built after the document opens and counts only references the tests
    // take.
    testing_support::ReferenceCheck check_;
};

TEST_F(PageItemCollectorTest, KeepsSpreadPagesInTheOrderAdded) {
    {
        KAV5TOVPageItemCollector collector;
        // Page numbers 3, 1, 2 all on spread 1, to show the spread list keeps insertion order and
        // is not sorted.
        for (int64 number : {3, 1, 2}) collector.AddPage(number, PageRecord(0, 1, number));
        // The spread count is set on its own and does not follow from the pages added.
        collector.SetSpreadCount(2);
        CollectedPageNumbers pages;
        ASSERT_TRUE(collector.GetSpreadPages(1, pages));
        EXPECT_EQ((CollectedPageNumbers{3, 1, 2}), pages);
        EXPECT_EQ(3u, collector.CountSpreadPages(1));
        for (int32 number : {1, 2, 3}) {
            CollectedPage page;
            ASSERT_TRUE(collector.GetPage(number, page));
            EXPECT_EQ(number, page.pageNumber);
        }
        // A spread without pages is still counted.
        CollectedPageNumbers untouched{7};
        // Returns false for a spread without pages and leaves the output as it was.
        EXPECT_FALSE(collector.GetSpreadPages(2, untouched));
        EXPECT_EQ(CollectedPageNumbers{7}, untouched);
        EXPECT_EQ(0u, collector.CountSpreadPages(2));
        EXPECT_EQ(2u, collector.GetSpreadCount());
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(PageItemCollectorTest, TheSamePageTwiceKeepsTheSecondRecordAndIsListedTwice) {
    {
        KAV5TOVPageItemCollector collector;
        collector.AddPage(1, PageRecord(0, 1, 1));
        const int32 before = References(0);
        // Same page number, now with the second page's record.
        collector.AddPage(1, PageRecord(1, 1, 1));
        // Adding the second record released the first record's two references.
        EXPECT_EQ(before - 2, References(0));  // the first record's references went back
        CollectedPage page;
        ASSERT_TRUE(collector.GetPage(1, page));
        EXPECT_EQ(sim::LayoutOf(document_)->Pages()[1]->boss->GetDataBase(), page.database);
        EXPECT_EQ(sim::LayoutOf(document_)->Pages()[1]->Uid(), GetUID(page.geometry.get()));
        // The spread lists page 1 twice, even though only one record is kept.
        EXPECT_EQ(2u, collector.CountSpreadPages(1));
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(PageItemCollectorTest, GetPageCopiesTheRecordOrLeavesTheOutputAlone) {
    {
        KAV5TOVPageItemCollector collector;
        collector.AddPage(2, PageRecord(1, 1, 2));
        // The output holds references to page 0, so the test can watch what GetPage does to it.
        CollectedPage output = PageRecord(0, 9, 9);
        const int32 first = References(0);
        const int32 second = References(1);

        // A number never added returns false and touches neither the output nor any reference.
        EXPECT_FALSE(collector.GetPage(5, output));
        EXPECT_EQ(9, output.pageNumber);
        EXPECT_EQ(first, References(0));
        EXPECT_EQ(second, References(1));

        ASSERT_TRUE(collector.GetPage(2, output));
        EXPECT_EQ(2, output.pageNumber);
        // Copying in the stored record released the output's old references to page 0.
        EXPECT_EQ(first - 2, References(0));   // released once each
        EXPECT_EQ(second + 2, References(1));  // one new reference each
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(PageItemCollectorTest, CopyingAndAssigningEmptyRecordsTakesNoReferences) {
    CollectedPage empty;
    CollectedPage copy(empty);
    copy = empty;
    // A default record holds null interfaces, no database, zero numbers and empty rectangles, and
    // copying it takes no references.
    EXPECT_FALSE(copy.transform);
    EXPECT_FALSE(copy.geometry);
    EXPECT_EQ(nullptr, copy.database);
    EXPECT_EQ(0u, copy.spreadNumber);
    EXPECT_EQ(PMRect(), copy.pasteboardBounds);
}

TEST_F(PageItemCollectorTest, KeepsImagesAndStoriesInTheOrderAdded) {
    KAV5TOVPageItemCollector collector;
    const int64 pages[] = {2, 1, 2};
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        CollectedImage image;
        image.pageNumber = pages[i];
        image.linkName = PMString(names[i]);
        collector.AddImage(image);
        CollectedStory story;
        story.pageNumber = pages[i];
        story.text = PMString(names[i]);
        collector.AddStory(story);
    }
    // Images and stories go to separate lists in insertion order, not grouped by page number.
    ASSERT_EQ(3u, collector.GetImages().size());
    ASSERT_EQ(3u, collector.GetStories().size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i], collector.GetImages()[i].pageNumber);
        EXPECT_EQ(PMString(names[i]), collector.GetImages()[i].linkName);
        EXPECT_EQ(PMString(names[i]), collector.GetStories()[i].text);
    }
}

TEST_F(PageItemCollectorTest, DestroyingTheCollectorReleasesTwoReferencesPerPage) {
    auto* collector = new KAV5TOVPageItemCollector;
    collector->AddPage(1, PageRecord(0, 1, 1));
    collector->AddPage(2, PageRecord(1, 1, 2));
    CollectedPage halfEmpty = PageRecord(1, 1, 3);
    // This record keeps only its geometry reference.
    halfEmpty.transform.reset();
    collector->AddPage(3, halfEmpty);
    // Drops the local copy's references, so only the collector's remain counted.
    halfEmpty = CollectedPage();
    const int32 first = References(0);
    const int32 second = References(1);
    delete collector;
    EXPECT_EQ(first - 2, References(0));
    // Page 0 had one full record (2) and page 1 had a full and a half record (2 + 1 = 3).
    EXPECT_EQ(second - 3, References(1));
    EXPECT_REFERENCES_BALANCED(check_);
    // Destroying a collector that never held anything must not fail.
    delete new KAV5TOVPageItemCollector;
}

}  // namespace
