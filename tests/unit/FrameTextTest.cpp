/*
 * Tests the snippet's frame text readers against a simulated layout. Each test opens one story
 * threaded through text frames of given spans, then reads a frame's text or range, or finds the
 * frame showing a text index. ReferenceCheck confirms every interface reference taken is released.
 * Fault injection shows that a failing host call gives an empty result and a throwing one
 * propagates. Host call counts show when frames are recomposed and how often text is fetched.
 */
#include <gtest/gtest.h>

#include "FaultInjection.h"
#include "IMultiColumnItem.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "layout/LayoutModel.h"
#include "snippets/FrameText.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

namespace {

using testing_support::PlugInSource;

class FrameTextTest : public testing::Test {
protected:
    FrameTextTest() : host_(PlugInSource::kLinkedIn) {}

    // Opens a document with one story shown by frames of the given spans (-1: the rest).
    void Open(const std::string& storyText, const std::vector<int>& spans) {
        std::string items;
        for (int span : spans) {
            if (!items.empty()) items += ",";
            items += R"({"kind": "text", "bounds": [0, 0, 10, 10], "story": 0)";
            if (span >= 0) items += ", \"span\": " + std::to_string(span);
            items += "}";
        }
        document_ = &host_->GetSession().OpenDocument(testing_support::LayoutFromJSON(
            R"({"format": 1, "spreads": [{"pages": [{"width": 10, "height": 10}], "items": [)" +
            items + R"(]}], "stories": [{"text": ")" + storyText + R"("}]})"));
    }
    InterfacePtr<IMultiColumnItem> Frame(size_t k) {
        // Takes frame k of the first story and asks for its default interface.
        sim::LayoutNode* frame = sim::LayoutOf(*document_)->Stories()[0]->frames[k];
        return InterfacePtr<IMultiColumnItem>(frame->boss, UseDefaultIID());
    }
    std::u16string TextIn(size_t k) {
        SnpManipulateTextFrame frame;
        // Uses a fresh SnpManipulateTextFrame per call. The text comes back as UTF-16 units, so
        // surrogate pairs can be compared.
        return frame.GetTextInFrame(Frame(k).get()).Units();
    }

    testing_support::TestHost host_;
    sim::Document* document_ = nullptr;
};

// 19 characters and the final character: a primary thread span of 20.
constexpr const char* kNineteen = "abcdefghijklmnopqrs";

TEST_F(FrameTextTest, EachFrameShowsItsSpanWithoutTheStorysFinalCharacter) {
    struct Case {
        const char* text;
        std::vector<int> spans;
        std::vector<std::u16string> expected;
    };
    // In the {19, 1} case the first frame holds all 19 characters, leaving the second only the
    // story's final character, which no frame shows.
    const Case cases[] = {
        {kNineteen, {-1}, {u"abcdefghijklmnopqrs"}},           // the whole story
        {kNineteen, {10, -1}, {u"abcdefghij", u"klmnopqrs"}},  // linked frames 0-9, 10-18
        {kNineteen, {10, 5}, {u"abcdefghij", u"klmnopqrs"}},   // the last frame shows the rest
        {kNineteen, {19, 1}, {u"abcdefghijklmnopqrs", u""}},   // only the final character
        {kNineteen, {0, -1}, {u"", u"abcdefghijklmnopqrs"}},   // span 0
        {"", {-1, -1}, {u"", u""}},                            // a story without text
        {"x\\ud83d\\ude00y", {-1}, {u"x\U0001F600y"}},         // a surrogate pair
        // A span ending inside a pair leaves the whole pair to the next frame.
        {"x\\ud83d\\ude00y", {2, -1}, {u"x", u"\U0001F600y"}},
        {"a\\tb\\nc & <d>", {-1}, {u"a\tb\nc & <d>"}},  // kept as they stand
    };
    for (const Case& c : cases) {
        Open(c.text, c.spans);
        // Made per case after Open, around the reads alone.
        testing_support::ReferenceCheck check;
        for (size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(c.expected[k], TextIn(k)) << c.text << " frame " << k;
        }
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(FrameTextTest, RangeOfAFrameCoversWhatItShows) {
    Open(kNineteen, {10, -1});
    testing_support::ReferenceCheck check;
    {
        SnpManipulateTextFrame frame;
        const PageLayout::TextRange first = frame.GetTextRangeOfFrame(Frame(0).get());
        EXPECT_EQ(0, first.Start());
        // End is exclusive: frame 0 covers 0 to 10, and frame 1 covers 10 to 19, short of the
        // final character at 19.
        EXPECT_EQ(10, first.End());
        EXPECT_EQ(sim::LayoutOf(*document_)->Stories()[0]->boss->GetUID(), first.GetStoryUID());
        const PageLayout::TextRange second = frame.GetTextRangeOfFrame(Frame(1).get());
        EXPECT_EQ(10, second.Start());
        EXPECT_EQ(19, second.End());
        // A null frame gives a range with no database and no range, and an empty text.
        const PageLayout::TextRange none = frame.GetTextRangeOfFrame(nullptr);
        EXPECT_EQ(nullptr, none.GetDataBase());
        EXPECT_FALSE(none.HasRange());
        EXPECT_TRUE(frame.GetTextInFrame(nullptr).IsEmpty());
        SnpTextModelHelper helper;
        EXPECT_TRUE(helper.GetWideStringFromTextRange(PageLayout::TextRange()).IsEmpty());
    }
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(FrameTextTest, DamagedFramesAreUpdatedFirstAndOnlyThen) {
    Open(kNineteen, {-1});
    sim::LayoutModel& model = *sim::LayoutOf(*document_);
    for (int32 damaged : {-1, 0, 3}) {
        // -1 leaves every frame current, so reading needs no Update. 0 and 3 damage frames, and
        // the read updates exactly once before it takes the text.
        model.DamageFrames(*model.Stories()[0], damaged);
        hostsdk::ResetFaults();
        EXPECT_EQ(u"abcdefghijklmnopqrs", TextIn(0));
        const auto calls = hostsdk::HostCallCounts();
        // calls is const, so find is used, and a missing name counts as zero.
        const auto updates = calls.find("IMultiColumnItem::Update");
        EXPECT_EQ(damaged == -1 ? 0 : 1, updates == calls.end() ? 0 : updates->second) << damaged;
    }
}

TEST_F(FrameTextTest, HostFailuresGiveAnEmptyTextAndReleaseEverything) {
    Open(kNineteen, {-1});
    const char* operations[] = {
        "IMultiColumnItem::QueryFrameList",      "IMultiColumnItem::QueryTextModel",
        "ITextModel::GetPrimaryStoryThreadSpan", "IMultiColumnItem::TextSpan",
        "PageLayout::TextRange::QueryModel",     "ITextModel::GetChunk"};
    for (const char* operation : operations) {
        testing_support::ReferenceCheck check;
        hostsdk::ResetFaults();
        // Each operation fails once to give an empty text, then throws once to give a propagated
        // exception; references must balance after both.
        hostsdk::InjectFaultAt(operation, 1, hostsdk::FaultMode::kFail);
        EXPECT_EQ(u"", TextIn(0)) << operation;
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt(operation, 1, hostsdk::FaultMode::kThrow);
        EXPECT_ANY_THROW(TextIn(0)) << operation;
        EXPECT_REFERENCES_BALANCED(check);
    }
}

// The text is read in runs: what a frame shows costs the same few host calls, however long.
TEST_F(FrameTextTest, ReadsTheTextInRunsNotCharacters) {
    for (const size_t length : {1, 19, 1700}) {
        Open(std::string(length, 'a'), {-1});
        hostsdk::ResetFaults();
        EXPECT_EQ(std::u16string(length, u'a'), TextIn(0));
        // One GetChunk call, whether the story holds 1, 19 or 1700 characters.
        EXPECT_EQ(1, hostsdk::HostCallCounts()["ITextModel::GetChunk"]) << length;
    }
}

TEST_F(FrameTextTest, FrameAtTextIndexIsTheColumnShowingIt) {
    Open(kNineteen, {10, 5});
    testing_support::ReferenceCheck check;
    {
        sim::LayoutModel& model = *sim::LayoutOf(*document_);
        sim::StoryModel& story = *model.Stories()[0];
        InterfacePtr<ITextModel> text(story.boss, UseDefaultIID());
        SnpTextModelHelper helper;
        struct Case {
            TextIndex index;
            int frame;  // -1: none
        };
        // Index 19, the final character, belongs to the last frame; -1 and 20 lie outside the
        // story and find none.
        for (Case c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{14, 1}, Case{19, 1}, Case{-1, -1},
                       Case{20, -1}}) {
            InterfacePtr<IFrameItem> found(helper.QueryFrameAtTextIndex(text.get(), c.index));
            const UID expected = c.frame < 0 ? kInvalidUID : story.frameItems[c.frame]->Uid();
            EXPECT_EQ(expected, found ? GetUID(found.get()) : kInvalidUID) << c.index;
        }
        // Damaging from frame 0 makes the lookup recompose first, which sets damagedFrameIndex
        // back to -1.
        model.DamageFrames(story, 0);
        InterfacePtr<IFrameItem> found(helper.QueryFrameAtTextIndex(text.get(), 3));
        EXPECT_TRUE(found);
        EXPECT_EQ(-1, story.damagedFrameIndex);  // recomposed first
        EXPECT_EQ(nullptr, helper.QueryFrameAtTextIndex(nullptr, 0));
    }
    EXPECT_REFERENCES_BALANCED(check);
}

}  // namespace
