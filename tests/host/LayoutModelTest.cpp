/*
 * Tests that the host's layout model, built from a JSON document with two spreads, a master spread
 * and two stories, answers the list, hierarchy, geometry, text-thread, link and active-document
 * interfaces in a way that matches the sim::LayoutModel it comes from. The fixture opens the
 * document in a fresh host and keeps its database and model. Of<T> queries an interface on any
 * UID. Most tests work inside an inner block, so every InterfacePtr is released before
 * EXPECT_REFERENCES_BALANCED compares check_.
 */
#include <gtest/gtest.h>

#include "Host.h"
#include "IGeometry.h"
#include "IGraphicFrameData.h"
#include "IHierarchy.h"
#include "ILayoutUtilities.h"
#include "ILinkManager.h"
#include "IMasterSpreadList.h"
#include "IMultiColumnItem.h"
#include "IOwnedItemStrand.h"
#include "IPageList.h"
#include "ISpreadList.h"
#include "IStoryList.h"
#include "ITextLayoutObject.h"
#include "ITextModel.h"
#include "ITransform.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "TextIterator.h"
#include "TextRange.h"
#include "UtilsBoss.h"
#include "layout/LayoutModel.h"
#include "render/PageLookup.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"

namespace {

// Two spreads: pages 1 and 2 side by side, then page 3; a master spread; two stories, the second
// shown on the master.
constexpr const char* kDocument = R"({
  "format": 1, "name": "model",
  "spreads": [
    {"pages": [{"width": 100, "height": 200}, {"width": 100, "height": 200}],
     "items": [
       {"kind": "image", "bounds": [110, 10, 150, 50],
        "links": [{"path": "/a/first.tif", "name": "first"}, {"path": "/a/second.tif"}]},
       {"kind": "text", "bounds": [10, 10, 90, 90], "story": 0, "columns": 2, "span": 4},
       {"kind": "group", "items": [{"kind": "rectangle", "bounds": [300, 0, 310, 10]}]}]},
    {"pages": [{"width": 50, "height": 60}],
     "items": [{"kind": "text", "bounds": [0, 0, 50, 60], "story": 0}]}],
  "masters": [{"pages": [{"width": 100, "height": 200}],
               "items": [{"kind": "text", "bounds": [0, 0, 10, 10], "story": 1}]}],
  "stories": [{"text": "abcdefg", "anchored": [{"kind": "rectangle", "bounds": [20, 20, 30, 30]}]},
              {"text": ""}]
})";

class LayoutModelTest : public testing::Test {
protected:
    // The members are initialised in declaration order, so host_ is built before document_ binds
    // to a document in its session. document_ in turn comes before db_ and model_, which both read
    // from it. Declaring host_ after document_ would open the document on an unconstructed host.
    LayoutModelTest()
        : host_(sim::HostOptions{}),
          document_(host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(kDocument))),
          db_(&document_.GetDataBase()),
          model_(*sim::LayoutOf(document_)) {}

    // This root UID carries the spread, page, master spread, story and link lists queried below.
    UID Root() const { return db_->GetRootUID(); }
    template <class T>
    InterfacePtr<T> Of(UID uid) {
        // The interface is queried by T's default IID on uid. The returned InterfacePtr holds a
        // reference until it goes out of scope, and that reference counts against check_ until
        // then.
        return InterfacePtr<T>(db_, uid, UseDefaultIID());
    }

    sim::Host host_;
    sim::Document& document_;
    IDataBase* db_;
    sim::LayoutModel& model_;
    // check_ is compared by EXPECT_REFERENCES_BALANCED at the end of a test, once the inner block
    // has released its interfaces.
    testing_support::ReferenceCheck check_;
};

// Pages are counted across spreads in document order. The master page is a child of the master
// spread but is left out of the document's page list.
TEST_F(LayoutModelTest, ListsSpreadsPagesAndMastersInDocumentOrder) {
    {
        auto spreads = Of<ISpreadList>(Root());
        ASSERT_EQ(2, spreads->GetSpreadCount());
        EXPECT_EQ(model_.Spreads()[1]->Uid(), spreads->GetNthSpreadUID(1));
        // Index 2 is one past the two spreads, so it gives kInvalidUID rather than failing.
        EXPECT_EQ(kInvalidUID, spreads->GetNthSpreadUID(2));
        auto pages = Of<IPageList>(Root());
        ASSERT_EQ(3, pages->GetPageCount());
        // Each page's UID maps back to its own index: 0 and 1 on the first spread, 2 on the
        // second.
        for (int32 i = 0; i < 3; ++i) EXPECT_EQ(i, pages->GetPageIndex(pages->GetNthPageUID(i), 1));
        auto masters = Of<IMasterSpreadList>(Root());
        ASSERT_EQ(1, masters->GetMasterSpreadCount());
        auto master = Of<IMasterSpread>(masters->GetNthMasterSpreadUID(0));
        ASSERT_TRUE(master);
        EXPECT_EQ(1, master->GetMasterPageCount());
        auto masterHierarchy = Of<IHierarchy>(masters->GetNthMasterSpreadUID(0));
        InterfacePtr<IHierarchy> masterPage(masterHierarchy->QueryChild(0));
        // The master page is absent from the page list, yet it is still a page candidate. It also
        // has the same class as the first spread's pages in the hierarchy test.
        EXPECT_EQ(-1, pages->GetPageIndex(GetUID(masterPage.get()), 1));
        EXPECT_TRUE(InterfacePtr<IPageCandidate>(masterPage, UseDefaultIID()));
        EXPECT_EQ(0x50fu, GetClass(masterPage.get()));
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

// The renderers find a page by its UID or its index, and the spread and place it stands in.
TEST_F(LayoutModelTest, PagesAreFoundByTheirUIDAndIndexInTheirSpreads) {
    // Each entry gives the spread, the page's index within that spread, and its left offset there.
    // The second page starts at 100 because the first page is 100 wide. The third page is alone on
    // its spread, so it starts at 0.
    const struct {
        size_t spread;
        size_t page;
        double left;
    } expected[] = {{0, 0, 0}, {0, 1, 100}, {1, 0, 0}};
    {
        auto pages = Of<IPageList>(Root());
        for (int32 i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const UIDRef page(db_, pages->GetNthPageUID(i));
            const std::optional<sim::PageLocation> location =
                sim::LocatePage(host_.GetSession(), page);
            ASSERT_TRUE(location);
            const sim::SpreadData& spread = document_.Layout().spreads[expected[i].spread];
            EXPECT_EQ(&spread, location->spread);
            EXPECT_EQ(&spread.pages[expected[i].page], location->page);
            EXPECT_EQ(expected[i].left, location->left);
            EXPECT_EQ(location->page, sim::PageAtIndex(document_, i)->page);
        }
        // With three pages, -1 and 3 are both out of range.
        for (int32 index : {-1, 3}) EXPECT_FALSE(sim::PageAtIndex(document_, index));
        // A spread, a master spread, a master page and kInvalidUID are none of them document
        // pages. Each gives index -1 and no location.
        for (UID notAPage : {model_.Spreads()[0]->Uid(), model_.MasterSpreads()[0]->Uid(),
                             model_.MasterSpreads()[0]->children[0]->Uid(), kInvalidUID}) {
            EXPECT_EQ(-1, pages->GetPageIndex(notAPage, 1));
            EXPECT_FALSE(sim::LocatePage(host_.GetSession(), UIDRef(db_, notAPage)));
        }
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

// The first spread lists its two pages first, then its items in JSON order: image, text frame,
// group. So index 2 is the image and index 3 is the text frame, and these two share one class.
TEST_F(LayoutModelTest, SpreadChildrenArePagesThenItemsAndTextFramesHoldTheirColumns) {
    {
        auto spread = Of<IHierarchy>(model_.Spreads()[0]->Uid());
        ASSERT_EQ(5, spread->GetChildCount());
        const ClassID expected[] = {0x50f, 0x50f, 0x6201, 0x6201, kGroupItemBoss};
        for (int32 i = 0; i < 5; ++i) {
            InterfacePtr<IHierarchy> child(spread->QueryChild(i));
            EXPECT_EQ(expected[i], GetClass(child.get())) << i;
            EXPECT_EQ(GetUID(spread.get()), child->GetParentUID());
        }
        EXPECT_FALSE(InterfacePtr<IHierarchy>(spread->QueryChild(5)));
        // The text frame's only child is its multi-column item, which the frame data names as
        // well. That item has one child per column, so "columns": 2 gives two.
        InterfacePtr<IHierarchy> textFrame(spread->QueryChild(3));
        InterfacePtr<IGraphicFrameData> frameData(textFrame, UseDefaultIID());
        ASSERT_EQ(1, textFrame->GetChildCount());
        InterfacePtr<IHierarchy> content(textFrame->QueryChild(0));
        EXPECT_EQ(GetUID(content.get()), frameData->GetMultiColumnItemUID());
        EXPECT_EQ(0x263u, GetClass(content.get()));
        ASSERT_EQ(2, content->GetChildCount());
        InterfacePtr<IHierarchy> column(content->QueryChild(1));
        EXPECT_EQ(0x227u, GetClass(column.get()));
        EXPECT_NE(kInvalidUID, column->GetSpreadLayerUID());
        InterfacePtr<IColumnSettings> columns(content, UseDefaultIID());
        EXPECT_EQ(2, columns->GetColumnCount());
        // An image frame holds no columns, so it names no multi-column item.
        InterfacePtr<IHierarchy> image(spread->QueryChild(2));
        EXPECT_EQ(kInvalidUID,
                  InterfacePtr<IGraphicFrameData>(image, UseDefaultIID())->GetMultiColumnItemUID());
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

// The image's spread bounds [110, 10, 150, 50], taken relative to the second page at x 100, become
// [10, 10, 50, 50]. The rectangle inside the group lies at x 300, past the 200-wide spread, so it
// has no owning page. Neither do the spread itself or a null item.
TEST_F(LayoutModelTest, BoundsRelativeToTheOwningPageDoNotDependOnThePasteboard) {
    {
        InterfacePtr<IOwningPageUtils> owning(
            static_cast<IOwningPageUtils*>(UtilsBoss::QueryUtils(IOwningPageUtils::kDefaultIID)));
        ASSERT_TRUE(owning);
        auto spread = Of<IHierarchy>(model_.Spreads()[0]->Uid());
        InterfacePtr<IHierarchy> image(spread->QueryChild(2));
        InterfacePtr<IHierarchy> group(spread->QueryChild(4));
        InterfacePtr<IHierarchy> outside(group->QueryChild(0));
        const UID page2 = model_.Pages()[1]->Uid();
        EXPECT_EQ(page2, owning->GetOwningPageUID(image.get(), 0));
        EXPECT_EQ(kInvalidUID, owning->GetOwningPageUID(outside.get(), 0));
        EXPECT_EQ(kInvalidUID, owning->GetOwningPageUID(spread.get(), 0));
        EXPECT_EQ(kInvalidUID, owning->GetOwningPageUID(nullptr, 0));

        auto pageGeometry = Of<IGeometry>(page2);
        auto pageTransform = Of<ITransform>(page2);
        const PMRect page = pageGeometry->GetBoundingBox(pageTransform->InnerToPasteboardMatrix());
        EXPECT_EQ(PMRect(0, 0, 100, 200), pageGeometry->GetBoundingBox(PMMatrix()));
        // The second page sits 100 to the right within its spread.
        EXPECT_EQ(PMMatrix::Translation(100, 0), pageGeometry->InnerToParentMatrix());
        InterfacePtr<IGeometry> imageGeometry(image, UseDefaultIID());
        InterfacePtr<ITransform> imageTransform(image, UseDefaultIID());
        const PMRect box = imageGeometry->GetBoundingBox(imageTransform->InnerToPasteboardMatrix());
        EXPECT_EQ(PMRect(10, 10, 50, 50),
                  PMRect(box.Left() - page.Left(), box.Top() - page.Top(),
                         box.Right() - page.Left(), box.Bottom() - page.Top()));
        // The second spread lies elsewhere on the pasteboard, its page at its own origin.
        const UID page3 = model_.Pages()[2]->Uid();
        const PMRect third =
            Of<IGeometry>(page3)->GetBoundingBox(Of<ITransform>(page3)->InnerToPasteboardMatrix());
        // The second spread lies below the first one's 200-high pages.
        EXPECT_GE(third.Top(), 200);
        PMPoint origin(0, 0);
        // Mapping the parent point (0, 0) lands on the page's own top left, which shows the page
        // sits at its spread's origin.
        Of<ITransform>(page3)->TransformParentPointToPasteboard(origin);
        EXPECT_EQ(PMPoint(third.Left(), third.Top()), origin);

        InterfacePtr<ISpreadBoundsUtils> spreadBounds(static_cast<ISpreadBoundsUtils*>(
            UtilsBoss::QueryUtils(ISpreadBoundsUtils::kDefaultIID)));
        // Two 100-wide, 200-high pages give a spread 200 by 200. The rectangle outside the pages
        // does not widen it.
        const PMRect bounds = spreadBounds->GetSpreadBounds(GetUIDRef(spread.get()), {}, 0);
        EXPECT_EQ(200, bounds.Width());
        EXPECT_EQ(200, bounds.Height());
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

// The seven characters "abcdefg" give a total length of 8. The extra character belongs to the last
// frame, so the 4-character span of the first frame leaves 4 for the second.
TEST_F(LayoutModelTest, StoryThreadsGiveEachFrameItsStartAndSpan) {
    {
        auto stories = Of<IStoryList>(Root());
        ASSERT_EQ(2, stories->GetStoryCount());
        const UIDRef storyRef = stories->GetNthStoryRef(0);
        InterfacePtr<ITextModel> model(storyRef, UseDefaultIID());
        EXPECT_EQ(8, model->TotalLength());
        EXPECT_EQ(8, model->GetPrimaryStoryThreadSpan());
        EXPECT_EQ(0x201u, GetClass(model.get()));
        const sim::StoryModel& story = *model_.Stories()[0];
        ASSERT_EQ(2u, story.frames.size());
        auto first = Of<IMultiColumnItem>(story.frames[0]->Uid());
        auto second = Of<IMultiColumnItem>(story.frames[1]->Uid());
        EXPECT_EQ(0, first->TextStart());
        EXPECT_EQ(4, first->TextSpan());
        EXPECT_EQ(4, second->TextStart());
        EXPECT_EQ(4, second->TextSpan());  // the rest, the final character included
        EXPECT_TRUE(first->IsFirstOfThread());
        EXPECT_FALSE(first->IsLastOfThread());
        EXPECT_TRUE(second->IsLastOfThread());
        InterfacePtr<IFrameList> frames(first->QueryFrameList());
        // The first frame's two columns split its four characters 2 and 2. The second frame adds a
        // single frame holding characters 4 to 8.
        ASSERT_EQ(3, frames->GetFrameCount());
        const int32 expected[][2] = {{0, 2}, {2, 2}, {4, 4}};
        for (int32 i = 0; i < 3; ++i) {
            InterfacePtr<IFrameItem> frame(frames->QueryNthFrame(i));
            EXPECT_EQ(expected[i][0], frame->TextStart());
            EXPECT_EQ(expected[i][1], frame->TextSpan());
            EXPECT_EQ(i, frames->GetFrameIndex(GetUID(frame.get())));
        }
        EXPECT_EQ(-1, frames->GetFirstDamagedFrameIndex());
        // Damaging from index 1 makes 1 the first damaged frame. Update on the first multi-column
        // item then clears the damage, giving -1 again.
        model_.DamageFrames(*model_.Stories()[0], 1);
        EXPECT_EQ(1, frames->GetFirstDamagedFrameIndex());
        EXPECT_TRUE(first->Update());
        EXPECT_EQ(-1, frames->GetFirstDamagedFrameIndex());

        // Position 5 falls in the second frame, which starts at 4. Position 8 equals the total
        // length, so it has no layout object.
        InterfacePtr<ITextLayoutObject> layout(model->QueryTextLayoutObject(5));
        InterfacePtr<IFrameLookup> lookup(layout, UseDefaultIID());
        InterfacePtr<IFrameItem> shown(
            static_cast<IFrameItem*>(lookup->QueryFrame(layout->GetFrameUID())));
        EXPECT_EQ(4, shown->TextStart());
        EXPECT_FALSE(InterfacePtr<ITextLayoutObject>(model->QueryTextLayoutObject(8)));

        // Story 0's one anchored rectangle is the single owned item across its whole text.
        InterfacePtr<IOwnedItemStrand> strand(static_cast<IOwnedItemStrand*>(
            model->QueryStrand(kOwnedItemStrandID, IOwnedItemStrand::kDefaultIID)));
        OwnedItemDataList items;
        strand->CollectOwnedItems(0, model->TotalLength(), items);
        ASSERT_EQ(1u, items.size());
        EXPECT_EQ(0x262u, items[0].classID);
        EXPECT_TRUE(Of<IOwnedItem>(items[0].uid));

        // A range of 1 to 3 leads back to the same story and model. An iterator placed at 1 reads
        // 'b', and one step moves it to 2.
        PageLayout::TextRange range(model.get(), 1, 3, RangeData::kLeanForward);
        EXPECT_EQ(storyRef, range.GetStoryRef());
        InterfacePtr<ITextModel> again(range.QueryModel());
        EXPECT_EQ(model.get(), again.get());
        TextIterator it(model.get(), 1);
        EXPECT_EQ(u'b', *it);
        EXPECT_EQ(2, (++it).Position());
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

// The image's two links come back in JSON order, so the first one's resource carries the name
// "first" and its path. The spread has no links, so the call returns false and leaves the vector
// empty.
TEST_F(LayoutModelTest, LinkManagerGivesAnItemsLinksAndTheirFiles) {
    {
        auto links = Of<ILinkManager>(Root());
        auto spread = Of<IHierarchy>(model_.Spreads()[0]->Uid());
        InterfacePtr<IHierarchy> image(spread->QueryChild(2));
        K2Vector<UID> found;
        ASSERT_TRUE(links->GetObjectLinks(GetUID(image.get()), found));
        ASSERT_EQ(2u, found.size());
        InterfacePtr<ILink> link(GetDataBase(links.get()), found[0], UseDefaultIID());
        InterfacePtr<ILinkResource> resource(links->QueryResourceByUID(link->GetResource()));
        EXPECT_EQ("first", PMString(resource->GetNameText(0)).GetUTF8String());
        EXPECT_EQ("/a/first.tif", PMString(resource->GetPathText(0)).GetUTF8String());
        K2Vector<UID> none;
        EXPECT_FALSE(links->GetObjectLinks(GetUID(spread.get()), none));
        EXPECT_TRUE(none.empty());
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

// This test has no inner block or reference check. Once nullptr is brought to the front, the
// active context has no document.
TEST_F(LayoutModelTest, ActiveDocumentUtilityGivesTheFrontDocument) {
    InterfacePtr<IActiveDocumentUtils> active(static_cast<IActiveDocumentUtils*>(
        UtilsBoss::QueryUtils(IActiveDocumentUtils::kDefaultIID)));
    ASSERT_TRUE(active);
    EXPECT_EQ(document_.DocumentBoss().Find<IDocument>(), active->GetActiveContextDocument());
    host_.GetSession().BringToFront(nullptr);
    EXPECT_EQ(nullptr, active->GetActiveContextDocument());
}

}  // namespace
