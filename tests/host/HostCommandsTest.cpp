// The host's commands, found by class ID, each doing its work through the layout's operations;
// command sequences and the global error code.
#include <gtest/gtest.h>

#include <cmath>

#include "CmdUtils.h"
#include "CommandSequences.h"
#include "ErrorUtils.h"
#include "Host.h"
#include "IApplication.h"
#include "IDocument.h"
#include "IDocumentCommands.h"
#include "IGraphicFrameData.h"
#include "IMultiColumnItem.h"
#include "IPDFExportPrefs.h"
#include "ITextUtilities.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "layout/LayoutModel.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"

namespace {

// A and B each show their own story, and R is the only item that is not a text frame, so the tests
// below have both text and non-text items to offer a command.
constexpr const char* kDocument = R"({"format": 1, "name": "commands.ldoc",
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 100, 50], "story": 0},
    {"kind": "text", "id": "B", "bounds": [110, 0, 210, 50], "story": 1},
    {"kind": "rectangle", "id": "R", "bounds": [0, 200, 10, 210]}]}],
  "stories": [{"text": "abc"}, {"text": "de"}]})";

// The queried pointer is cast to T and held by an InterfacePtr, which releases it when it goes out
// of scope; a leaked reference would show in the reference check that ends each test.
template <class T>
InterfacePtr<T> Utility() {
    return InterfacePtr<T>(static_cast<T*>(UtilsBoss::QueryUtils(T::kDefaultIID)));
}

class HostCommandsTest : public testing::Test {
protected:
    // host_ is declared before document_ and model_, and members are built in declaration order,
    // so the session exists before the document is opened in it.
    HostCommandsTest()
        : document_(host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(kDocument))),
          model_(document_.Model()) {}

    sim::LayoutNode& Item(const std::string& id) { return testing_support::ItemWithId(model_, id); }
    // The first child of a frame is what the thread commands take, instead of the frame's own UID.
    UID ContentOf(const std::string& id) { return Item(id).children.front()->Uid(); }
    // The list is bound to this document's database, so every UID given must belong to it.
    UIDList Items(std::initializer_list<UID> uids) {
        UIDList items(&document_.GetDataBase());
        for (UID uid : uids) items.Append(uid);
        return items;
    }
    // Makes, sets and processes a command of the class.
    template <class Setup>
    ErrorCode Run(ClassID commandClass, const UIDList& items, Setup setup) {
        // When the class makes no command, the failed expectation names the class in hex, and
        // kFailure comes back without anything being processed. Setup runs after the item list is
        // set and before processing.
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
        EXPECT_TRUE(command) << std::hex << commandClass;
        if (!command) return kFailure;
        command->SetItemList(items);
        setup(*command);
        return CmdUtils::ProcessCommand(command.get());
    }
    ErrorCode Run(ClassID commandClass, const UIDList& items) {
        return Run(commandClass, items, [](ICommand&) {});
    }

    sim::Host host_{sim::HostOptions{}};
    sim::Document& document_;
    sim::LayoutModel& model_;
    // Declared last, so it is constructed after the host and the document exist.
    testing_support::ReferenceCheck check_;
};

TEST_F(HostCommandsTest, OnlyTheHostsCommandClassesMakeCommands) {
    // Each command must report the same class it was made from; the unknown class 0x1234 must give
    // no command at all.
    for (ClassID known : {0x2507u, 0x213u, 0x214u, 0xF02u, 0x267u, 0x370Eu, 0x1D01Cu}) {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(known));
        ASSERT_TRUE(command) << std::hex << known;
        EXPECT_EQ(known, command->GetCommandClass());
    }
    EXPECT_FALSE(InterfacePtr<ICommand>(CmdUtils::CreateCommand(0x1234)));
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(HostCommandsTest, LayoutCommandsChangeTheLayoutAndRefuseItemsOfTheWrongKind) {
    // Every refused command below must leave the layout as it was, since the successful commands
    // that follow count children and items from the starting document.
    EXPECT_EQ(kFailure, Run(0x213, Items({ContentOf("A"), ContentOf("B")})))
        << "B's story holds text";
    EXPECT_EQ(kFailure, Run(0x213, Items({Item("A").Uid(), Item("R").Uid()})));
    EXPECT_EQ(kFailure, Run(0x214, Items({ContentOf("A")}))) << "nothing follows A";
    EXPECT_EQ(kFailure, Run(0xF02, Items({ContentOf("A")}))) << "no page item";
    EXPECT_EQ(kFailure, Run(0x370E, Items({Item("A").Uid()}))) << "no inset given";
    EXPECT_EQ(kFailure, Run(0x267, Items({Item("R").Uid()}), [](ICommand& command) {
                  InterfacePtr<ITextColumnData>(&command, UseDefaultIID())->SetNumberOfColumns(2);
              }));
    EXPECT_EQ(kFailure,
              Run(0x267, Items({Item("A").Uid()}),
                  [](ICommand& command) {
                      InterfacePtr<ITextColumnData>(&command, UseDefaultIID())->SetGutter(12.0);
                  }))
        << "this host's columns have no gutter";

    EXPECT_EQ(kSuccess, Run(0x267, Items({Item("A").Uid()}), [](ICommand& command) {
                  InterfacePtr<ITextColumnData>(&command, UseDefaultIID())->SetNumberOfColumns(2);
              }));
    // The column count shows as the number of children of A's content item, one per column.
    EXPECT_EQ(2u, Item("A").children.front()->children.size());
    EXPECT_EQ(kSuccess, Run(0x370E, Items({Item("A").Uid()}), [](ICommand& command) {
                  InterfacePtr<ITextInset> inset(&command, UseDefaultIID());
                  inset->SetInset(9);
                  inset->SetInsetRect(PMRect(1, 2, 3, 4));
              }));
    EXPECT_EQ(PMRect(1, 2, 3, 4), Item("A").inset);
    const UID rectangle = Item("R").Uid();
    // Removing R deletes it from the database as well as from the spread, which then holds only A
    // and B.
    EXPECT_EQ(kSuccess, Run(0xF02, Items({rectangle})));
    EXPECT_EQ(nullptr, document_.GetDataBase().Find(rectangle));
    EXPECT_EQ(2u, document_.Layout().spreads[0].items.size());

    // Processed logs every command in the order it ran, so its last entry is the removal just
    // made.
    const auto& processed = host_.HostCommands().Processed();
    ASSERT_FALSE(processed.empty());
    EXPECT_EQ(0xF02u, processed.back().commandClass);
    EXPECT_EQ(kSuccess, processed.back().status);
    EXPECT_REFERENCES_BALANCED(check_);
}

// A count the loader would refuse is never written: from 1 to kMostColumns, or -1 for no change.
TEST_F(HostCommandsTest, TheTextColumnCommandTakesOnlyCountsADocumentMayHold) {
    // after is the number of columns A's content holds once each row has run. The rows run in
    // order on the same frame, so a refused count leaves the 100 set by the first row; that row
    // also shows that kMostColumns is 100. Next, -1 succeeds and changes nothing, and 1 brings it
    // down to one child.
    const struct {
        int32 columns;
        ErrorCode status;
        size_t after;
    } cases[] = {
        {sim::kMostColumns, kSuccess, 100},
        {sim::kMostColumns + 1, kFailure, 100},
        {INT32_MAX, kFailure, 100},
        {0, kFailure, 100},
        {-2, kFailure, 100},
        {-1, kSuccess, 100},
        {1, kSuccess, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.status, Run(0x267, Items({Item("A").Uid()}),
                                [&](ICommand& command) {
                                    InterfacePtr<ITextColumnData>(&command, UseDefaultIID())
                                        ->SetNumberOfColumns(c.columns);
                                }))
            << c.columns;
        EXPECT_EQ(c.after, Item("A").children.front()->children.size()) << c.columns;
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(HostCommandsTest, TheTextUtilitysCommandMovesAStorysTextBeforeTheFramesAreThreaded) {
    // The refs point to the stories behind A's and B's content, not to the frames.
    const UIDRef a(&document_.GetDataBase(), Item("A").children.front()->story->Uid());
    const UIDRef b(&document_.GetDataBase(), Item("B").children.front()->story->Uid());
    {
        auto utils = Utility<ITextUtils>();
        InterfacePtr<IGraphicFrameData> frame(Item("B").boss, UseDefaultIID());
        EXPECT_EQ(b.GetUID(), utils->GetStoryOfFrame(frame.get()));
        // A move with an empty destination gives no command.
        EXPECT_FALSE(InterfacePtr<ICommand>(utils->QueryMoveStoryTextCommand(b, UIDRef(), 0)));
        InterfacePtr<ICommand> move(utils->QueryMoveStoryTextCommand(b, a, 0));
        ASSERT_TRUE(move);
        EXPECT_EQ(kSuccess, CmdUtils::ProcessCommand(move.get()));
    }
    // The thread succeeds only because the move has left B's story without text, which was the
    // reason it was refused before. After it, one story remains, holding the five characters
    // followed by a carriage return.
    EXPECT_EQ(kSuccess, Run(0x213, Items({ContentOf("A"), ContentOf("B")})));
    EXPECT_EQ(u"abcde\r", Item("B").children.front()->story->units);
    EXPECT_EQ(1u, model_.Stories().size());
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(HostCommandsTest, ANewDocumentOpensThroughTheSessionAndJoinsTheDocumentList) {
    struct Case {
        PMReal width, height;
        bool16 wide;
        int32 pages, perSpread;
        size_t spreads;
        PMReal pageWidth;
    };
    // In the second case, wide puts the longer side across, so the page width is 792. Three pages
    // at two per spread need two spreads.
    const Case cases[] = {{612, 792, 0, 1, 1, 1, 612}, {612, 792, 1, 3, 2, 2, 792}};
    for (const Case& c : cases) {
        InterfacePtr<ICommand> command(Utility<INewDocUtils>()->QueryNewDocCommand(2, 0, 0));
        ASSERT_TRUE(command);
        {
            InterfacePtr<INewDocCmdData> data(command, UseDefaultIID());
            data->SetPageSize(PageSizeRecord{c.width, c.height, 1.0, 1.0, 0});
            data->SetWide(c.wide);
            data->SetNumberOfPages(c.pages);
            data->SetPagesPerSpread(c.perSpread);
        }
        ASSERT_EQ(kSuccess, CmdUtils::ProcessCommand(command.get()));
        // The command's item list returns the root of the new document's database, which the
        // session maps back to its document.
        const UIDRef made = command->GetItemList().GetRef(0);
        sim::Document* document = host_.GetSession().DocumentOf(made.GetDataBase());
        ASSERT_TRUE(document);
        EXPECT_EQ(document, host_.GetSession().FrontDocument());
        EXPECT_EQ(made.GetUID(), made.GetDataBase()->GetRootUID());
        EXPECT_EQ(c.spreads, document->Layout().spreads.size());
        EXPECT_EQ(c.pageWidth, document->Layout().spreads[0].pages[0].width);
        EXPECT_TRUE(document->File().IsEmpty());
    }
    {
        InterfacePtr<IPMUnknown> app(GetExecutionContextSession()->QueryApplication());
        InterfacePtr<IApplication> application(app, UseDefaultIID());
        InterfacePtr<IDocumentList> list(application->QueryDocumentList());
        // The list holds the fixture's document first and then the two made here, in the order
        // they were opened.
        ASSERT_EQ(3, list->GetDocCount(0));
        EXPECT_EQ(PMString("commands.ldoc"), list->GetNthDoc(0)->GetName());
        EXPECT_EQ(PMString("Untitled-2.ldoc"), list->GetNthDoc(2)->GetName());
        EXPECT_EQ(nullptr, list->GetNthDoc(3));
    }
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(HostCommandsTest, ANewDocumentNeedsAPageSizeADocumentFileCanHold) {
    // A width too large, infinite, not a number or zero must be refused before any document is
    // made, so the session still holds only the fixture's document.
    for (const PMReal width : {2e7, HUGE_VAL, std::nan(""), 0.0}) {
        InterfacePtr<ICommand> command(Utility<INewDocUtils>()->QueryNewDocCommand(2, 0, 0));
        ASSERT_TRUE(command);
        InterfacePtr<INewDocCmdData>(command, UseDefaultIID())
            ->SetPageSize(PageSizeRecord{width, 100, 1.0, 1.0, 0});
        EXPECT_EQ(kFailure, CmdUtils::ProcessCommand(command.get())) << width;
    }
    EXPECT_EQ(1u, host_.GetSession().Documents().size());
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(HostCommandsTest, ALayoutWindowOpensOnTheDocumentItNamesAndBringsItToTheFront) {
    // Opening another document brings it to the front, so the window command below has something
    // to change.
    sim::Document& other = host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(
        R"({"format": 1, "name": "other.ldoc", "spreads": [{"pages": [{"width": 9, "height": 9}]}]})"));
    ASSERT_EQ(&other, host_.GetSession().FrontDocument());
    {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(0x1D01C));
        command->SetItemList(UIDList(document_.Ref()));
        ASSERT_EQ(kSuccess, CmdUtils::ProcessCommand(command.get()));
        InterfacePtr<IOpenLayoutWinCmdData> data(command, UseDefaultIID());
        InterfacePtr<IPMUnknown> window(data->QueryNewWindow());
        InterfacePtr<IWindow> shown(window, UseDefaultIID());
        ASSERT_TRUE(shown);
        EXPECT_EQ(PMString("commands.ldoc"), shown->GetTitle());
    }
    EXPECT_EQ(&document_, host_.GetSession().FrontDocument());
    EXPECT_EQ(1, host_.GetSession().LayoutWindowsOf(document_));
    // The command is refused when its item is content rather than a document.
    EXPECT_EQ(kFailure, Run(0x1D01C, Items({ContentOf("A")}))) << "no document";
    EXPECT_REFERENCES_BALANCED(check_);
}

TEST_F(HostCommandsTest, SequencesNestAndTheOutermostStartsWithoutAnError) {
    // Counting from the sequences already open keeps the check independent of any the host holds.
    const int32 open = hostsdk::OpenCommandSequences();
    // The outermost sequence clears this 7 when it starts.
    ErrorUtils::PMSetGlobalErrorCode(7);
    {
        CmdUtils::SequencePtr outer(PMString("outer"));
        EXPECT_EQ(kSuccess, ErrorUtils::PMGetGlobalErrorCode());
        ErrorUtils::PMSetGlobalErrorCode(5);
        {
            CmdUtils::SequencePtr inner(PMString("inner"));
            EXPECT_EQ(open + 2, hostsdk::OpenCommandSequences());
            EXPECT_EQ(PMString("inner"), inner.get()->GetName());
        }
        // Closing an inner sequence leaves the error that was set inside the outer one.
        EXPECT_EQ(5, ErrorUtils::PMGetGlobalErrorCode()) << "an inner sequence keeps the error";
    }
    EXPECT_EQ(open, hostsdk::OpenCommandSequences());
    EXPECT_EQ(5, ErrorUtils::PMGetGlobalErrorCode());
    // The global error is reset so that a later test does not start with error code 5.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_REFERENCES_BALANCED(check_);
}

}  // namespace
