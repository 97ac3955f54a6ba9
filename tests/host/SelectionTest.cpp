// The front window's selection, reached through the active context and the selection utilities.
#include <gtest/gtest.h>

#include "Host.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "layout/LayoutModel.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"

namespace {

// One page holds a text frame on story 0 and a small rectangle.
constexpr const char* kDocument = R"({"format": 1,
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "bounds": [0, 0, 100, 50], "story": 0},
    {"kind": "rectangle", "bounds": [0, 200, 10, 210]}]}],
  "stories": [{"text": "abcde"}]})";

class SelectionTest : public testing::Test {
protected:
    // The spread's children begin with its one page, so the text frame and the rectangle are
    // children 1 and 2.
    SelectionTest()
        : document_(host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(kDocument))),
          frame_(*document_.Model().Spreads()[0]->children[1]),
          rectangle_(*document_.Model().Spreads()[0]->children[2]) {}

    template <class T>
    T* Selection() {
        // The suites are reached through the session's active context by T's default IID, then
        // cast to T.
        IActiveContext* context = GetExecutionContextSession()->GetActiveContext();
        return static_cast<T*>(context->GetContextSelection(T::kDefaultIID));
    }
    UIDList Items(std::initializer_list<UID> uids) {
        UIDList items(&document_.GetDataBase());
        for (UID uid : uids) items.Append(uid);
        return items;
    }
    UIDRef Story() {
        return UIDRef(&document_.GetDataBase(), document_.Model().Stories()[0]->Uid());
    }
    bool Exists(int32 kind) {
        return Selection<ISelectionManager>()->SelectionExists(nullptr, kind);
    }

    sim::Host host_{sim::HostOptions{}};
    sim::Document& document_;
    sim::LayoutNode& frame_;
    sim::LayoutNode& rectangle_;
    testing_support::ReferenceCheck check_;
};

// A text selection replaces a page-item selection, and the session's own selection reflects each
// change. The range 1 to 4 ends at 4, and DeselectAll leaves no selection of any kind.
TEST_F(SelectionTest, PageItemsOrTextAreSelectedInPlaceOfWhatWasSelected) {
    auto* layout = Selection<ILayoutSelectionSuite>();
    auto* text = Selection<ITextSelectionSuite>();
    EXPECT_FALSE(Exists(kAnySelection));
    EXPECT_TRUE(layout->SelectPageItems(Items({frame_.Uid(), rectangle_.Uid()}), 0, 2));
    EXPECT_TRUE(Exists(kPageItemSelection));
    EXPECT_FALSE(Exists(kTextSelection));
    EXPECT_EQ(2, host_.GetSession().CurrentSelection().PageItems().Length());

    EXPECT_TRUE(
        text->SetTextSelection(Story(), RangeData(1, 4, RangeData::kLeanForward), 1, nullptr));
    EXPECT_TRUE(Exists(kTextSelection));
    EXPECT_FALSE(Exists(kPageItemSelection));
    EXPECT_EQ(4, host_.GetSession().CurrentSelection().TextRange().End());

    Selection<ISelectionManager>()->DeselectAll(nullptr);
    EXPECT_FALSE(Exists(kAnySelection));
    EXPECT_REFERENCES_BALANCED(check_);
}

// Once the rectangle is selected, each refused call leaves it selected. The refused calls are: the
// frame's child, which is no page item; an empty list; a mode other than replacing; and a text
// range running past the five characters of story 0.
TEST_F(SelectionTest, RefusesWhatIsNoPageItemOrLiesOutsideTheStory) {
    auto* layout = Selection<ILayoutSelectionSuite>();
    ASSERT_TRUE(layout->SelectPageItems(Items({rectangle_.Uid()}), 0, 2));
    EXPECT_FALSE(layout->SelectPageItems(Items({frame_.children[0]->Uid()}), 0, 2));
    EXPECT_FALSE(layout->SelectPageItems(Items({}), 0, 2));
    EXPECT_FALSE(layout->SelectPageItems(Items({frame_.Uid()}), 1, 2)) << "only replacing";
    EXPECT_FALSE(Selection<ITextSelectionSuite>()->SetTextSelection(
        Story(), RangeData(2, 7, RangeData::kLeanForward), 1, nullptr));
    const UIDList kept = host_.GetSession().CurrentSelection().PageItems();
    ASSERT_EQ(1, kept.Length());
    EXPECT_EQ(rectangle_.Uid(), kept.At(0));
}

// Removing a selected item drops it from the selection. Opening another document, which then takes
// the front, empties the selection.
TEST_F(SelectionTest, WhatIsRemovedOrLeavesTheFrontIsNoLongerSelected) {
    sim::Selection& selection = host_.GetSession().CurrentSelection();
    ASSERT_TRUE(selection.SelectPageItems(Items({frame_.Uid(), rectangle_.Uid()})));
    ASSERT_EQ(kSuccess, document_.Model().Remove(rectangle_));
    ASSERT_EQ(1, selection.PageItems().Length());
    host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(R"({"format": 1})"));
    EXPECT_EQ(0, selection.PageItems().Length());
}

// A range selected through the text-range utility is the active selection the selection utilities
// return. Its manager is the one the context gives, and the scope set through it shows in the
// session's selection after the inner block releases its interfaces.
TEST_F(SelectionTest, TheSelectionUtilitiesWorkOnTheSameSelection) {
    {
        InterfacePtr<ITextRangeSelectionUtils> select(static_cast<ITextRangeSelectionUtils*>(
            UtilsBoss::QueryUtils(ITextRangeSelectionUtils::kDefaultIID)));
        select->SelectTextRange(Story(), RangeData(0, 5, RangeData::kLeanForward), 1);
        InterfacePtr<ISelectionUtils> utils(
            static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
        InterfacePtr<IPMUnknown> active(utils->QueryActiveSelection());
        InterfacePtr<ISelectionScope> scope(static_cast<ISelectionScope*>(
            utils->QuerySelectionInterface(ISelectionScope::kDefaultIID, active.get())));
        scope->SetScope(ISelectionScope::kWholeStory);
        EXPECT_EQ(Selection<ISelectionManager>(),
                  InterfacePtr<ISelectionManager>(active, UseDefaultIID()).get());
    }
    EXPECT_TRUE(Exists(kTextSelection));
    EXPECT_EQ(ISelectionScope::kWholeStory, host_.GetSession().CurrentSelection().Scope());
    EXPECT_REFERENCES_BALANCED(check_);
}

}  // namespace
