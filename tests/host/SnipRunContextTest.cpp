// The run context the snippet-runner panel hands a runner.
#include <gtest/gtest.h>

#include "Host.h"
#include "ISnipRunContext.h"
#include "InterfacePtr.h"
#include "layout/LayoutModel.h"
#include "snippets/SnipRunContext.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"

namespace {

TEST(SnipRunContextTest, OffersWhatIsSelectedInTheFrontWindow) {
    sim::Host host{sim::HostOptions{}};
    sim::Document& document = host.GetSession().OpenDocument(testing_support::LayoutFromJSON(
        R"({"format": 1, "spreads": [{"items": [{"kind": "rectangle", "bounds": [0, 0, 1, 1]}]}]})"));
    const UID item = document.Model().Spreads()[0]->children[0]->Uid();
    sim::Selection& selection = host.GetSession().CurrentSelection();
    // Taken before any context is made; the block below lets every boss and interface pointer go
    // before the balance is checked at its end.
    testing_support::ReferenceCheck check;
    {
        // With nothing selected the context offers no item or text target, yet its run context
        // still reports the session's active context.
        sim::BossRef none =
            sim::MakeSnipRunContext(host.GetSession(), sim::OffersOfSelection(selection));
        EXPECT_FALSE(InterfacePtr<ISelectedLayoutItems>(none.get(), UseDefaultIID()));
        EXPECT_FALSE(InterfacePtr<ITextSelectionTarget>(none.get(), UseDefaultIID()));
        InterfacePtr<ISnipRunContext> run(none.get(), UseDefaultIID());
        EXPECT_EQ(host.GetSession().Interface()->GetActiveContext(), run->GetActiveContext());

        // Selects the one rectangle by its UID in the document's database, so the next context
        // offers it.
        ASSERT_TRUE(selection.SelectPageItems(UIDList(UIDRef(&document.GetDataBase(), item))));
        sim::BossRef items =
            sim::MakeSnipRunContext(host.GetSession(), sim::OffersOfSelection(selection));
        InterfacePtr<ISelectedLayoutItems> selected(items.get(), UseDefaultIID());
        ASSERT_TRUE(selected);
        // Scope 1 yields the selected item and scope 2 yields none, under the same filter.
        const int32 scope = 1, filter = 0, other = 2;
        EXPECT_EQ(1, selected->GetSelectedItems(scope, filter).Length());
        EXPECT_EQ(item, selected->GetSelectedItems(scope, filter).At(0));
        EXPECT_EQ(0, selected->GetSelectedItems(other, filter).Length());
        // A page-item selection offers no table target.
        EXPECT_FALSE(InterfacePtr<ITableSelectionTarget>(items.get(), UseDefaultIID()));
    }
    EXPECT_REFERENCES_BALANCED(check);
}

}  // namespace
