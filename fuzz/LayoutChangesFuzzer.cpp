// Random chains of changes to a small document: the layout model's own operations, the host
// commands and utilities the text-frame snippet works through, and the snippet's operations played
// through the snippet-runner panel, on objects picked from all the documents ever held (removed
// ones and ones of the wrong kind among them) with numbers at and beyond every limit. After every
// step each open document's layout keeps its invariants; at the end each is written, loaded again
// and opened, and describes and composes itself as the session's does, each frame on the same
// spread and page; every reference is given back. A fresh host per input, so that an input replays
// alike.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "CmdUtils.h"
#include "CommandSequences.h"
#include "CountedObject.h"
#include "Host.h"
#include "IGraphicFrameData.h"
#include "IMultiColumnItem.h"
#include "IPageItemUtilities.h"
#include "IStoryLinkUtils.h"
#include "ITextUtilities.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "document/DocumentLoader.h"
#include "document/DocumentWriter.h"
#include "layout/LayoutInvariants.h"
#include "layout/LayoutModel.h"
#include "snippets/SnipRunContext.h"
#include "support/FuzzFolder.h"
#include "support/FuzzHost.h"
#include "support/FuzzInput.h"

namespace {

// A story threaded through A (two columns), B and C (in a group) that can hold 3 and 4 units,
// with surrogate pairs where their ends fall, anchoring a text frame T whose story runs on into E
// on the second spread and anchors in turn the group J, whose frame U shows story 5, which anchors
// the rectangle V; story 1 anchors a group; L shows a locked story, M a master's.
constexpr const char* kDocument = R"({"format": 1, "name": "chain.ldoc",
 "spreads": [
  {"pages": [{"width": 300, "height": 200}, {"width": 300, "height": 200}], "items": [
    {"kind": "text", "id": "A", "bounds": [10, 10, 110, 60], "story": 0, "span": 3, "columns": 2},
    {"kind": "text", "id": "B", "bounds": [120, 10, 220, 60], "story": 0, "span": 4,
     "inset": [1, 2, 3, 4]},
    {"kind": "group", "id": "G", "items": [
      {"kind": "text", "id": "C", "bounds": [10, 100, 110, 150], "story": 0, "wrap": 3},
      {"kind": "rectangle", "id": "R", "bounds": [120, 100, 130, 110]}]},
    {"kind": "image", "id": "I", "bounds": [400, 10, 450, 60],
     "links": [{"path": "/nowhere/i.tif", "name": "i.tif"}]}]},
  {"pages": [{"width": 300, "height": 200}], "items": [
    {"kind": "text", "id": "D", "bounds": [10, 10, 110, 60], "story": 1},
    {"kind": "text", "id": "E", "bounds": [10, 100, 110, 150], "story": 2},
    {"kind": "text", "id": "L", "bounds": [120, 10, 220, 60], "story": 3}]}],
 "masters": [{"pages": [{"width": 300, "height": 200}], "items": [
    {"kind": "text", "id": "M", "bounds": [0, 0, 50, 20], "story": 4}]}],
 "stories": [
  {"text": "a\ud83d\ude00b\ud83d\ude00cdefg",
   "anchored": [{"kind": "text", "id": "T", "bounds": [20, 70, 60, 90], "story": 2, "span": 2}]},
  {"text": "Second",
   "anchored": [{"kind": "group", "id": "H", "items": [
     {"kind": "rectangle", "id": "K", "bounds": [5, 5, 9, 9]}]}]},
  {"text": "x\ud83d\ude00yz", "thread": ["T", "E"],
   "anchored": [{"kind": "group", "id": "J", "items": [
     {"kind": "text", "id": "U", "bounds": [70, 70, 90, 90], "story": 5}]}]},
  {"text": "", "locked": true},
  {"text": "Master"},
  {"text": "uv", "anchored": [{"kind": "rectangle", "id": "V", "bounds": [1, 1, 3, 3]}]}]})";

// At most this many steps per input, so one input stays short; the chain also stops sooner when
// the input runs out.
constexpr size_t kMostSteps = 24;

// Values no sound length takes (both infinities, a quiet NaN and the smallest positive subnormal),
// used in kLengths below.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
// Lengths a change may be handed: sound ones, and ones at and beyond every limit.
constexpr double kLengths[] = {0,   0.25,  1,      4,         10,         50,   100,
                               250, 600,   -10,    -0.0,      1e7,        -1e7, 1.0000001e7,
                               2e7, 1e308, -1e308, kInfinity, -kInfinity, kNaN, kTiny};
// Column counts and text amounts around 0, 1 and 100, and at both ends of int32.
constexpr int32 kCounts[] = {-2, -1, 0, 1, 2, 3, 7, 99, 100, 101, 1000, INT32_MAX, INT32_MIN};
// Wrap modes from -1 to 7 and both ends of int32.
constexpr int32 kWrapModes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, INT32_MIN, INT32_MAX};
// Text positions and frame indexes: negative, small, far past any story's end, and at both ends of
// int32.
constexpr int32 kIndexes[] = {-1, 0, 1, 2, 3, 5, 8, 13, 100, INT32_MAX, INT32_MIN};

// The steps played so far, for the report of a broken layout.
std::vector<std::string>& Trace() {
    // Static, so Fail sees the same list wherever the failure comes from, the model's violation
    // handler included; it is cleared at the start of each input.
    static std::vector<std::string> steps;
    return steps;
}

// Prints the trace before the message, then aborts, so the fuzzer keeps the input as a crash and
// the report shows which steps led there.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "after the steps:");
    for (const std::string& step : Trace()) std::fprintf(stderr, " %s", step.c_str());
    std::fprintf(stderr, "\n%s\n", what.c_str());
    std::abort();
}

// Also installed as the model's invariant-violation handler, so a break the model finds while it
// works is reported like one found after a step; change is the name of the step.
void FailOnBrokenLayout(const std::string& change, const std::vector<std::string>& broken) {
    std::string what = change + " left the layout broken:";
    for (const std::string& line : broken) what += "\n  " + line;
    Fail(what);
}

// Parsed once per process, through a file as the loader reads documents, and shared read-only by
// every input; each host opens its own document from it.
const sim::LayoutData& StartingDocument() {
    static const sim::LayoutData layout =
        sim::LoadLayoutDocument(fuzzing::WriteFuzzFile("chain.json", kDocument));
    return layout;
}

// The spread a node lies in ("s0", "m0" for a master, "-" for none) and the page that owns it
// ("p1", its index among the spread's pages, or "-").
std::string Placement(const sim::LayoutModel& model, const sim::LayoutNode& node) {
    // Gives n's position in nodes as decimal text; a node that is not in the list gives the list's
    // size.
    const auto index = [](const std::vector<sim::LayoutNode*>& nodes, const sim::LayoutNode* n) {
        return std::to_string(std::find(nodes.begin(), nodes.end(), n) - nodes.begin());
    };
    const sim::LayoutNode* spread = node.spread;
    const sim::LayoutNode* page = model.OwningPage(node);
    const bool master = spread && spread->classID == kMasterSpreadBoss;
    // A node with neither spread nor page gives "--"; a node on the only page of the first master
    // gives "m0p0". The page's index is taken among its parent's children.
    return (!spread  ? "-"
            : master ? "m" + index(model.MasterSpreads(), spread)
                     : "s" + index(model.Spreads(), spread)) +
           (page ? "p" + index(page->parent->children, page) : "-");
}

// What each frame and column of each story shows, and where each frame lies.
std::string Composition(const sim::LayoutModel& model) {
    // Each frame adds "id@placement:start+span(" followed by each column's span and a space, then
    // ") ", and each story ends with "| ", so a story without frames still leaves its "| ".
    std::string shown;
    for (const sim::StoryModel* story : model.Stories()) {
        for (const sim::LayoutNode* frame : story->frames) {
            shown += frame->parent->id + "@" + Placement(model, *frame->parent) + ":" +
                     std::to_string(frame->textStart) + "+" + std::to_string(frame->textSpan) + "(";
            for (const sim::LayoutNode* column : frame->children) {
                shown += std::to_string(column->textSpan) + " ";
            }
            shown += ") ";
        }
        shown += "| ";
    }
    return shown;
}

// What Pick filters by: any node, a page item, a text page item, or the multi-column text-content
// node that threading and column changes act on.
enum class Want { kAnything, kPageItem, kTextFrame, kTextContent };

// A node of a document, kept with its database: the node stays readable after its removal, its
// object does not.
struct Seen {
    sim::LayoutNode* node;
    // Finds the owning document, which may since have closed, and builds the UIDRefs handed to
    // host calls.
    IDataBase* db;
};
// Kept like Seen, so that removed stories can still be handed to host calls by UID.
struct SeenStory {
    sim::StoryModel* story;
    IDataBase* db;
};

// Plays the steps the input spells out on the session's documents. It remembers every node and
// story it has ever seen, so later steps can aim at removed ones.
class Chain {
public:
    // Holds references only: the host and the reader must outlive the chain.
    Chain(sim::Host& host, fuzzing::InputReader& in) : host_(host), in_(in) {}

    // Notice runs before the first step, so the starting document's nodes can be picked, and after
    // each step, so new ones join. Every open document's invariants are checked after each step,
    // and a break is reported under the step's name.
    void Play() {
        Notice();
        for (size_t step = 0; step < kMostSteps && !in_.AtEnd(); ++step) {
            Step();
            Notice();
            for (const auto& document : Session().Documents()) {
                const std::vector<std::string> broken = sim::BrokenInvariants(document->Model());
                if (!broken.empty()) FailOnBrokenLayout(Trace().back(), broken);
            }
        }
        WriteAndReloadEachDocument();
    }

private:
    sim::Session& Session() { return host_.GetSession(); }
    // Needs at least one open document.
    sim::Document& Front() { return *Session().Documents().front(); }

    // Everything the open documents hold that was not seen before.
    void Notice() {
        for (const auto& document : Session().Documents()) {
            IDataBase* db = &document->GetDataBase();
            document->Model().ForEachNode([&](sim::LayoutNode& node) {
                if (known_.insert(&node).second) seen_.push_back(Seen{&node, db});
            });
            for (sim::StoryModel* story : document->Model().Stories()) {
                if (knownStories_.insert(story).second) stories_.push_back(SeenStory{story, db});
            }
        }
    }

    static bool Fits(const sim::LayoutNode& node, Want want) {
        switch (want) {
            case Want::kAnything:
                return true;
            case Want::kPageItem:
                return sim::IsPageItem(node);
            case Want::kTextFrame:
                return sim::IsPageItem(node) && node.kind == sim::ItemData::Kind::kText;
            case Want::kTextContent:
                return node.classID == sim::kMultiColumnItemBoss;
        }
        // Reached only for a value outside the enum.
        return false;
    }

    // A node of the kind wanted, live or removed; now and then one of any kind.
    const Seen& Pick(Want want) {
        std::vector<const Seen*> fitting;
        for (const Seen& seen : seen_) {
            if (Fits(*seen.node, want)) fitting.push_back(&seen);
        }
        const uint8_t choice = in_.Byte();
        if (fitting.empty() || choice % 8 == 7) return seen_[in_.Byte() % seen_.size()];
        return *fitting[choice % fitting.size()];
    }
    // A removed node still yields its UID, which its database may no longer hold.
    UIDRef PickRef(Want want) {
        const Seen& seen = Pick(want);
        return UIDRef(seen.db, seen.node->Uid());
    }
    // A story, removed ones among them, or now and then a page item in its place.
    UIDRef PickStoryRef() {
        const uint8_t choice = in_.Byte();
        if (choice % 8 == 7) return PickRef(Want::kAnything);
        const SeenStory& seen = stories_[choice % stories_.size()];
        return UIDRef(seen.db, seen.story->Uid());
    }
    // Two live stories of one document, for a change the model makes between its own stories.
    bool PickStoriesOfOneDocument(sim::Document*& document, sim::StoryModel*& first,
                                  sim::StoryModel*& second) {
        document = Session().Documents()[in_.Byte() % Session().Documents().size()].get();
        const auto& stories = document->Model().Stories();
        if (stories.empty()) return false;
        first = stories[in_.Byte() % stories.size()];
        second = stories[in_.Byte() % stories.size()];
        return true;
    }
    PMRect Rect() {
        // One length per statement, because C++ leaves the order of argument evaluation
        // unspecified; this keeps the bytes mapped to left, top, right and bottom in that order.
        const double left = in_.OneOf(kLengths);
        const double top = in_.OneOf(kLengths);
        const double right = in_.OneOf(kLengths);
        return PMRect(left, top, right, in_.OneOf(kLengths));
    }
    // A spread layer of the front document, or now and then any object.
    UIDRef PickLayer() {
        const uint8_t choice = in_.Byte();
        std::vector<const sim::LayoutNode*> spreads;
        for (const sim::LayoutNode* spread : Front().Model().Spreads()) spreads.push_back(spread);
        for (const sim::LayoutNode* master : Front().Model().MasterSpreads()) {
            spreads.push_back(master);
        }
        if (choice % 8 == 7) return PickRef(Want::kAnything);
        return UIDRef(&Front().GetDataBase(), spreads[choice % spreads.size()]->layer);
    }
    // Null when the node's database belongs to no open document; the step then does nothing.
    sim::LayoutModel* ModelOf(const Seen& seen) {
        sim::Document* document = Session().DocumentOf(seen.db);
        return document ? &document->Model() : nullptr;
    }

    // kOperations counts the operations and sizes the name table; a byte modulo 21 picks one, so
    // 255 gives 3, kUnthread.
    enum Operation {
        kAddTextFrame,
        kAddRectangle,
        kThread,
        kUnthread,
        kRemove,
        kSetColumns,
        kSetInset,
        kSetWrap,
        kMoveText,
        kRecompose,
        kLinkCommand,
        kUnlinkCommand,
        kDeleteCommand,
        kColumnsCommand,
        kInsetCommand,
        kMoveTextCommand,
        kWrapUtility,
        kTextFrameUtility,
        kStoryLinkUtility,
        kSelectText,
        kSnippet,
        kOperations
    };
    // Must follow the enum's order, since these names go into the trace that failures print.
    static constexpr const char* kOperationNames[kOperations] = {
        "AddTextFrame", "AddRectangle",   "Thread",         "Unthread",       "Remove",
        "SetColumns",   "SetInset",       "SetWrap",        "MoveText",       "Recompose",
        "link command", "unlink command", "delete command", "column command", "inset command",
        "move command", "wrap utility",   "frame utility",  "link utility",   "select text",
        "snippet"};

    // The name is pushed before the operation runs, so a failure inside it names the step.
    void Step() {
        const auto operation = static_cast<Operation>(in_.Byte() % kOperations);
        Trace().push_back(kOperationNames[operation]);
        switch (operation) {
            case kAddTextFrame: {
                const UIDRef layer = PickLayer();
                // Only the layer's UID is passed, so a node from another document, or one that is
                // no layer, reaches the front document's model as it is. The rectangle is read
                // after the layer.
                Front().Model().AddTextFrame(layer.GetUID(), Rect());
                break;
            }
            case kAddRectangle: {
                const UIDRef layer = PickLayer();
                Front().Model().AddRectangle(layer.GetUID(), Rect());
                break;
            }
            case kThread: {
                const Seen& first = Pick(Want::kTextContent);
                const Seen& second = Pick(Want::kTextContent);
                sim::LayoutModel* model = ModelOf(first);
                // Threads only when both nodes share a database and that document is still open.
                if (model && first.db == second.db) model->Thread(*first.node, *second.node);
                break;
            }
            case kUnthread:
            case kRemove:
            case kSetColumns:
            case kSetInset:
            case kSetWrap:
                ChangeOneNode(operation);
                break;
            case kMoveText:
            case kRecompose: {
                sim::Document* document = nullptr;
                sim::StoryModel* first = nullptr;
                sim::StoryModel* second = nullptr;
                if (!PickStoriesOfOneDocument(document, first, second)) break;
                if (operation == kMoveText) {
                    document->Model().MoveText(*first, *second);
                } else {
                    // Damages the story's frames from an index taken from the input, then
                    // recomposes the same story.
                    document->Model().DamageFrames(*first, in_.OneOf(kIndexes));
                    document->Model().Recompose(*first);
                }
                break;
            }
            case kLinkCommand:
            case kUnlinkCommand:
            case kDeleteCommand:
            case kColumnsCommand:
            case kInsetCommand:
                ProcessCommand(operation);
                break;
            case kMoveTextCommand:
            case kWrapUtility:
            case kTextFrameUtility:
            case kStoryLinkUtility:
                UseUtility(operation);
                break;
            case kSelectText: {
                const UIDRef story = PickStoryRef();
                const int32 start = in_.OneOf(kIndexes);
                Session().CurrentSelection().SelectText(
                    story, RangeData(start, in_.OneOf(kIndexes), RangeData::kLeanForward));
                break;
            }
            case kSnippet:
                PlaySnippet();
                break;
            // The modulo never yields this value; the case keeps the switch complete.
            case kOperations:
                break;
        }
    }

    void ChangeOneNode(Operation operation) {
        // Unthread and SetColumns take text content, SetInset a text frame, and Remove and SetWrap
        // any page item.
        const Want want = operation == kUnthread || operation == kSetColumns ? Want::kTextContent
                          : operation == kSetInset                           ? Want::kTextFrame
                                                                             : Want::kPageItem;
        const Seen& seen = Pick(want);
        sim::LayoutModel* model = ModelOf(seen);
        if (!model) return;
        sim::LayoutNode& node = *seen.node;
        switch (operation) {
            case kUnthread:
                model->Unthread(node);
                break;
            case kRemove:
                model->Remove(node);
                break;
            case kSetColumns:
                model->SetColumns(node, in_.OneOf(kCounts));
                break;
            case kSetInset:
                model->SetInset(node, Rect());
                break;
            // Only kSetWrap reaches this case from Step.
            default:
                model->SetWrap(node, in_.OneOf(kWrapModes));
                break;
        }
    }

    // One, two or three items of the kind wanted, in the database of the first.
    UIDList PickItems(Want want) {
        // The count byte is read before any pick, so the items read their bytes after it.
        const uint8_t count = 1 + in_.Byte() % 3;
        const Seen& first = Pick(want);
        // The list is bound to the first item's database; later picks may come from another
        // document, yet only their UIDs are appended.
        UIDList items(first.db);
        items.Append(first.node->Uid());
        for (uint8_t i = 1; i < count; ++i) items.Append(Pick(want).node->Uid());
        return items;
    }

    void ProcessCommand(Operation operation) {
        const ClassID commandClass = operation == kLinkCommand      ? 0x213
                                     : operation == kUnlinkCommand  ? 0x214
                                     : operation == kDeleteCommand  ? 0xF02
                                     : operation == kColumnsCommand ? 0x267
                                                                    : 0x370E;
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
        // A missing command class fails the run at once instead of passing unnoticed.
        if (!command) Fail("the host makes no command of class " + std::to_string(commandClass));
        const Want want = operation == kLinkCommand || operation == kUnlinkCommand
                              ? Want::kTextContent
                          : operation == kDeleteCommand ? Want::kPageItem
                                                        : Want::kTextFrame;
        command->SetItemList(PickItems(want));
        if (operation == kColumnsCommand) {
            InterfacePtr<ITextColumnData> columns(command, UseDefaultIID());
            columns->SetNumberOfColumns(in_.OneOf(kCounts));
            // Settings this host does not keep, now and then handed over.
            const uint8_t others = in_.Byte();
            // Each bit of the byte hands over one setting: 5 sets the gutter and the fixed width
            // but not the width mode.
            if (others & 1) columns->SetGutter(in_.OneOf(kLengths));
            if (others & 2) columns->SetColumnWidthMode(in_.OneOf(kCounts));
            if (others & 4) columns->SetFixedColumnWidth(in_.OneOf(kLengths));
        } else if (operation == kInsetCommand) {
            InterfacePtr<ITextInset> inset(command, UseDefaultIID());
            // Bit 1 sets a single inset and bit 2 a rectangle; 0 sends the command with neither
            // set.
            const uint8_t how = in_.Byte();
            if (how & 1) inset->SetInset(in_.OneOf(kLengths));
            if (how & 2) inset->SetInsetRect(Rect());
        }
        // The result is not checked here; the invariant check after the step judges what the
        // command did.
        CmdUtils::ProcessCommand(command.get());
    }

    void UseUtility(Operation operation) {
        switch (operation) {
            case kMoveTextCommand: {
                InterfacePtr<ITextUtils> utils(UtilsBoss::QueryUtils<ITextUtils>());
                const UIDRef source = PickStoryRef();
                const UIDRef destination = PickStoryRef();
                InterfacePtr<ICommand> move(
                    utils->QueryMoveStoryTextCommand(source, destination, in_.OneOf(kCounts)));
                // Runs only when the utility made a command for the picked stories and amount.
                if (move) CmdUtils::ProcessCommand(move.get());
                break;
            }
            case kWrapUtility: {
                InterfacePtr<ITextWrapUtils> utils(UtilsBoss::QueryUtils<ITextWrapUtils>());
                const UIDList items = PickItems(Want::kPageItem);
                utils->SetWrapMode(items, in_.OneOf(kWrapModes), 0, 0);
                break;
            }
            case kTextFrameUtility: {
                InterfacePtr<ITextFrameUtils> utils(UtilsBoss::QueryUtils<ITextFrameUtils>());
                const UIDRef layer = PickLayer();
                UIDRef made;
                // The made frame's reference is dropped; Notice finds the new nodes after the
                // step.
                utils->CreateTextFrame(layer, made, Rect(), 1, 1, 0, 1, sim::kFrameItemBoss);
                break;
            }
            // Reached for kStoryLinkUtility.
            default: {
                InterfacePtr<IStoryLinkUtils> utils(UtilsBoss::QueryUtils<IStoryLinkUtils>());
                const UIDRef source = PickStoryRef();
                const UIDRef target = PickStoryRef();
                UID link = kInvalidUID;
                utils->LinkStories(source, target, link);
                break;
            }
        }
    }

    // The text-frame snippet on what is selected (mostly one page item), with the operation and
    // the answer to its second question taken from the input.
    void PlaySnippet() {
        const Seen& item = Pick(Want::kTextFrame);
        UIDList items(item.db);
        items.Append(item.node->Uid());
        // One time in eight, a second frame joins the list.
        if (in_.Byte() % 8 == 0) items.Append(Pick(Want::kTextFrame).node->Uid());
        sim::Selection& selection = Session().CurrentSelection();
        // When the items cannot be selected, the selection is cleared, so the snippet sees none
        // rather than the previous one.
        if (!selection.SelectPageItems(items)) selection.Clear();
        sim::SnipRunParameters& questions = host_.SnipRunQuestions();
        // Clearing first keeps answers left over from an earlier play from being taken.
        questions.ClearAnswers();
        // -1 and 13 name no operation.
        questions.QueueAnswer(static_cast<int32>(in_.Byte() % 15) - 1);
        const uint8_t second = in_.Byte();
        // A byte of 7 modulo 8 cancels the second question. Otherwise an odd byte answers second %
        // 7 - 1 (9 gives 1), and an even one answers with an index read from the input.
        if (second % 8 == 7) {
            questions.QueueCancel();
        } else {
            questions.QueueAnswer(second % 2 ? static_cast<int32>(second % 7) - 1
                                             : in_.OneOf(kIndexes));
        }
        sim::BossRef context =
            sim::MakeSnipRunContext(Session(), sim::OffersOfSelection(selection));
        // A missing runner fails the run instead of skipping the step.
        SnpRunnable* runner = host_.SnipRunPanel().FindRunner("ManipulateTextFrame");
        if (!runner) Fail("the text-frame snippet is not registered");
        host_.SnipRunPanel().Run(*runner, context.get());
    }

    // Each document written and loaded again describes and composes itself as the session's.
    void WriteAndReloadEachDocument() {
        // The pointers are copied first because opening and closing documents change the session's
        // list while the loop runs.
        std::vector<sim::Document*> documents;
        for (const auto& document : Session().Documents()) documents.push_back(document.get());
        for (sim::Document* document : documents) {
            const std::string written = sim::LayoutDocumentJSON(document->Layout());
            sim::LayoutData layout;
            try {
                // Goes through a file, as the starting document did, so the loader reads what was
                // written the way it reads any file.
                layout = sim::LoadLayoutDocument(fuzzing::WriteFuzzFile("written.json", written));
            } catch (const sim::DocumentError& e) {
                Fail(std::string("what was written does not load: ") + e.what() + "\n" + written);
            }
            // Recorded so that a failure while reopening or comparing names the reload.
            Trace().push_back("reload");
            sim::Document& reopened = Session().OpenDocument(layout);
            const std::string again = sim::LayoutDocumentJSON(reopened.Layout());
            // Writing the reopened document must give the very same text.
            if (again != written) Fail("reloaded as\n" + again + "\nwritten as\n" + written);
            // The reopened document must compose alike: the same frame spans, column spans,
            // spreads and pages for each story.
            if (Composition(reopened.Model()) != Composition(document->Model())) {
                Fail("reloaded composed as " + Composition(reopened.Model()) + "\nin session as " +
                     Composition(document->Model()));
            }
            // Closed at once, so that only the documents the steps left are open when the loop
            // goes on.
            Session().CloseDocument(reopened);
        }
    }

    sim::Host& host_;
    fuzzing::InputReader& in_;
    // In order of first sight; the indexes bytes pick depend on that order.
    std::vector<Seen> seen_;
    // Used only to tell whether a node was seen before.
    std::set<const sim::LayoutNode*> known_;
    std::vector<SeenStory> stories_;
    std::set<const sim::StoryModel*> knownStories_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const sim::LayoutData& layout = StartingDocument();
    // Set on every input, so a break found inside the model is reported with this input's trace.
    sim::SetInvariantViolationHandler(FailOnBrokenLayout);
    Trace().clear();
    // Cleared so that an error code left by an earlier input does not carry into this one.
    hostsdk::ClearGlobalErrorCode();
    // Taken before the host is made; the braces below end the host, and every document it held,
    // before references are compared.
    const hostsdk::ReferenceSnapshot before = hostsdk::TakeReferenceSnapshot();
    {
        std::unique_ptr<sim::Host> host = fuzzing::InstallFuzzHost();
        host->GetSession().OpenDocument(layout);
        fuzzing::InputReader in(data, size);
        Chain(*host, in).Play();
        // Closes from the back until none is open, the starting document included.
        while (!host->GetSession().Documents().empty()) {
            host->GetSession().CloseDocument(*host->GetSession().Documents().back());
        }
    }
    const std::string held = hostsdk::DescribeReferenceChanges(before);
    // Any reference still held after the host is gone fails the input.
    if (!held.empty()) Fail("references not given back: " + held);
    return 0;
}
