// The preview build end to end: signals to the loaded module, the record it stores in the
// document, read back as a reader outside the host joins it.
#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FaultInjection.h"
#include "document/StoredRecord.h"
#include "support/Base64Decoding.h"
#include "support/RecordCheck.h"
#include "support/SignalAftermath.h"
#include "support/TemporaryFolder.h"
#include "support/TestHost.h"
#include "support/TestImages.h"
#include "support/TestPages.h"

using testing_support::kA4Height;
using testing_support::kA4Width;
using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

// The settings action opens the dialog that ChangeSettings works. The preview-free action must
// change the document without any build.
constexpr ActionID kSettingsAction = 0x193004;
constexpr ActionID kPreviewFreeAction = 0x193005;
// Dialog widgets: a text field for the resolution and switches for building the record, the PDF
// and the story text.
constexpr WidgetID kResolutionField = 0x193007;
constexpr WidgetID kEmbedSwitch = 0x193008;
constexpr WidgetID kPDFSwitch = 0x193009;
constexpr WidgetID kTextSwitch = 0x19300A;

// The namespace in which placed TIFFs carry the GUID that the record copies into
// <KAV5_Layout_GUID>.
constexpr char kLayoutTagNamespace[] = "http://ns.example.com/layout-tag/";
// The namespace that holds the stored record's pieces. Tests plant coreMeta1 and coreMeta2 here as
// a stale record and look for leftovers here.
constexpr char kRecordNamespace[] = "http://ns.kav5tov.com/coreMeta/1.0/";

// The test's own use of the toolkit, to write placed files, for as long as the program runs.
const bool toolkitForTests = xmp_init();

// A placed TIFF whose XMP carries the layout GUID under <KAV5_Layout_Tag:guid>.
void WriteTIFFWithLayoutGUID(const std::string& path, const char* guid) {
    // The TIFF must exist before the XMP is added, because it is then opened for update, not
    // created.
    testing_support::WriteOnePixelTIFF(path);
    XmpStringPtr prefix = xmp_string_new();
    // Registers the prefix so the property can be written under it; the returned actual prefix is
    // not needed and is freed at once.
    xmp_register_namespace(kLayoutTagNamespace, "KAV5_Layout_Tag", prefix);
    xmp_string_free(prefix);
    XmpPtr xmp = xmp_new_empty();
    xmp_set_property(xmp, kLayoutTagNamespace, "guid", guid, 0);
    XmpFilePtr file = xmp_files_open_new(path.c_str(), XMP_OPEN_FORUPDATE);
    ASSERT_NE(nullptr, file) << path;
    EXPECT_TRUE(xmp_files_put_xmp(file, xmp));
    xmp_files_close(file, XMP_CLOSE_NOOPTION);
    xmp_files_free(file);
    xmp_free(xmp);
}

// Builds an image item with one link: its path becomes the record's <Path> and its name the
// record's <Name>, both XML-escaped.
sim::ItemData Image(sim::Bounds bounds, const std::string& path, const std::string& name) {
    sim::ItemData item;
    item.kind = sim::ItemData::Kind::kImage;
    item.bounds = bounds;
    item.links.push_back({path, name});
    return item;
}

// `story` indexes the layout's stories list, whose text appears in the record's <Text> element
// when text is switched on.
sim::ItemData TextFrame(sim::Bounds bounds, int story) {
    sim::ItemData item;
    item.kind = sim::ItemData::Kind::kText;
    item.bounds = bounds;
    item.story = story;
    return item;
}

// Page bounds that span the whole page from 0,0.
sim::PageData Page(double width, double height) {
    return sim::PageData{width, height, {0, 0, width, height}};
}

// The record with every Base64 text, its length and the header's count put as "#": what a
// rendering looks like is the record checks' business.
std::string WithoutRenderings(const std::string& record) {
    // Masks the variable rendering data line by line, for example `<JPEG bytes="16" ...>` to
    // `<JPEG bytes="#" ...>` and the following `<Data>/9j/...</Data>` to `<Data>#</Data>`.
    std::istringstream lines(record);
    std::string line, result;
    bool rendering = false;
    while (std::getline(lines, line)) {
        // `rendering` still holds the previous line's verdict here, so only a <Data> line directly
        // after a JPEG or PDF opening line is masked.
        if (rendering && line.starts_with("<Data>")) line = "<Data>#</Data>";
        rendering = line.starts_with("<JPEG bytes=\"") || line.starts_with("<PDF bytes=\"");
        if (rendering || line.starts_with("<CMContent bytes=\"")) {
            // Replaces the first quoted value, which on these lines is the bytes attribute:
            // `<CMContent bytes="921" ID=...` becomes `<CMContent bytes="#" ID=...`.
            const size_t start = line.find('"') + 1;
            line.replace(start, line.find('"', start) - start, "#");
        }
        result += line + "\n";
    }
    // A "\n" was added after every line, so the last one is dropped when the record had no final
    // newline. An empty record gives an empty result.
    if (!result.empty() && !record.ends_with("\n")) result.pop_back();
    return result;
}

// The text with {B} replaced by the count that the self-sizing rule gives for the resulting
// length, worked out apart from the plug-in's own computation.
std::string WithSelfSizingCount(const std::string& text) {
    // Tries digit counts from 1 to 11: with d digits the final text is size − 3 + d long, and the
    // first d whose count has exactly d digits is used. For the one-page example, d = 3 gives
    // length 920 and count 921, three digits, so "921" is put in.
    const size_t at = text.find("{B}");
    for (size_t digits = 1; digits < 12; ++digits) {
        const long count = testing_support::ExpectedRecordCount(text.size() - 3 + digits);
        if (std::to_string(count).size() == digits) {
            return text.substr(0, at) + std::to_string(count) + text.substr(at + 3);
        }
    }
    // When no digit count fits, {B} stays in the text, which then matches no stored record.
    return text;
}

class PreviewBuildTest : public ::testing::Test {
protected:
    // Points XDG_CACHE_HOME at this test's own folder. The temporary-PDF folder that each Deliver
    // checks for leftovers lies under it.
    PreviewBuildTest() {
        setenv("XDG_CACHE_HOME", cacheFolder_.Path().c_str(), 1);
        temporaryPDFFolder_ = cacheFolder_.Path() + "/preview-host/Library/Caches";
    }
    // Unset, so later tests do not inherit a folder that is deleted with this fixture.
    ~PreviewBuildTest() override { unsetenv("XDG_CACHE_HOME"); }

    // Works the settings dialog as a person would.
    void ChangeSettings(const std::vector<std::pair<WidgetID, bool>>& switches,
                        const char* resolution = nullptr) {
        // The action must open the dialog at once, because the front dialog is read directly
        // after.
        ASSERT_EQ(sim::ActionManager::Outcome::kDone,
                  host_->UI().Actions().Invoke(kSettingsAction));
        sim::Dialog* dialog = host_->UI().Dialogs().FrontDialog();
        ASSERT_NE(nullptr, dialog);
        // Each switch is clicked to an explicit state, not toggled, so earlier settings decide
        // nothing.
        for (const auto& [widget, on] : switches) {
            EXPECT_TRUE(dialog->Click(
                widget, on ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected));
        }
        if (resolution) {
            EXPECT_TRUE(dialog->Type(kResolutionField, PMString(resolution)));
        }
        EXPECT_EQ(0, dialog->Confirm());
    }
    // Every delivery also checks the aftermath, including an empty temporary-PDF folder.
    void Deliver(ServiceID signal, sim::Document& document) {
        testing_support::DeliverAndExpectCleanAftermath(*host_, signal, document,
                                                        temporaryPDFFolder_);
    }
    // The record's pieces are read back from the document's metadata as one text, which is empty
    // when no record is stored.
    static std::string StoredRecord(sim::Document& document) {
        return sim::ReadStoredRecord(document.Metadata()).text;
    }

    testing_support::TemporaryFolder cacheFolder_;
    std::string temporaryPDFFolder_;
    // Declared last, so the host is destroyed before the cache folder it may write into.
    TestHost host_{PlugInSource::kModule};
};

TEST_F(PreviewBuildTest, AOnePageDocumentGivesTheRecordByteForByte) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    // The "&" in the name must come out as "&amp;" in both <Name> and <Path>.
    const std::string linkPath = folder + "/logo & mark.tif";
    WriteTIFFWithLayoutGUID(linkPath, "d1f0c2a4-5b6e-4f70-8a91-b2c3d4e5f607");

    sim::LayoutData layout;
    layout.name = "spring.ldoc";
    // Title, creator and CreatorTool feed <Title>, <Author> and <SourceApplication>; <Topic> and
    // <SearchDescription> stay empty.
    layout.metadata.properties = {
        {NS_DC, "title", "lang-alt", {"Spring catalogue"}},
        {NS_DC, "creator", "seq", {"Editorial team"}},
        {NS_XAP, "CreatorTool", "simple", {"Layout Tool 1.0"}},
    };
    sim::SpreadData spread;
    spread.pages.push_back(Page(kA4Width, kA4Height));
    // The record's Location 12, 25, 105, 141 matches these points converted to millimetres and
    // truncated: 36 × 25.4 / 72 is 12.7, shown as 12.
    spread.items.push_back(Image({36, 72, 300, 400}, linkPath, "logo & mark.tif"));
    layout.spreads.push_back(spread);
    sim::Document& document = host_->GetSession().OpenDocument(layout);
    // A fixed JPEG makes the preview predictable: the record carries exactly this Base64 text with
    // bytes="16".
    host_->Snapshots().ReplacePageJPEG(document, 0,
                                       testing_support::DecodeBase64("/9j/4AAQSkZJRg=="));

    auto record = [](const std::string& path) {
        return WithSelfSizingCount(
            "<coreMeta>\n"
            "<CMContent bytes=\"{B}\" ID=\"#TRBQ_UID_12345#\" Version=\"LDOC 1.0\" >\n"
            "<Asset SchemaName=\"CMDocument\" Version=\"1.0\" >\n"
            "<CMDocument>\n"
            "<Title>\nSpring catalogue\n</Title>\n"
            "<Topic>\n\n</Topic>\n"
            "<Author>\nEditorial team\n</Author>\n"
            "<SearchDescription>\n\n</SearchDescription>\n"
            "<SourceApplication>\nLayout Tool 1.0\n</SourceApplication>\n"
            "<Spreads Count=\"1\">\n"
            "<Spread>\n<Size>\n<x>595</x>\n<y>841</y>\n</Size>\n"
            "<Pages Count=\"1\">\n"
            "<Page ID=\"1\">\n<Size>\n<x>210</x>\n<y>297</y>\n</Size>\n"
            "<Preview>\n"
            "<JPEG bytes=\"16\" height=\"842\" width=\"595\">\n"
            "<Data>/9j/4AAQSkZJRg==</Data>\n"
            "</JPEG>\n"
            "</Preview>\n"
            "<Images Count=\"1\">\n"
            "<Image>\n"
            "<KAV5_Layout_GUID>d1f0c2a4-5b6e-4f70-8a91-b2c3d4e5f607</KAV5_Layout_GUID>\n"
            "<Name>logo &amp; mark.tif</Name>\n"
            "<Path>" +
            path +
            "</Path>\n"
            "<Location>\n<x>12</x>\n<y>25</y>\n<xx>105</xx>\n<yy>141</yy>\n</Location>\n"
            "</Image>\n"
            "</Images>\n"
            "</Page>\n"
            "</Pages>\n"
            "</Spread>\n"
            "</Spreads>\n"
            "</CMDocument>\n</Asset>\n</CMContent>\n</coreMeta>");
    };
    // The expected text is the published example itself where the path is the example's.
    const std::string example = record("/Users/designer/Jobs/logo &amp; mark.tif");
    // Checks the self-sizing helper on the example: 920 characters long with a stated count of
    // 921.
    ASSERT_EQ(920u, example.size());
    ASSERT_NE(std::string::npos, example.find("bytes=\"921\""));

    // Each of the three signals must store the identical record in the same document.
    for (ServiceID signal : {3600, 3602, 3604}) {
        SCOPED_TRACE(signal);
        Deliver(signal, document);
        const std::string stored = StoredRecord(document);
        // Only the path differs from the example, since the link lies in this test's folder.
        EXPECT_EQ(record(folder + "/logo &amp; mark.tif"), stored);
        testing_support::ExpectSoundRecord(stored, {.documentPages = 1, .standInJPEGs = true});
    }
}

// Page 1 alone on the first spread, pages 2 and 3 on the second; images A (page 2), B (page 3)
// and C (page 2) in that order; a frame on page 1 and one on page 3; the renderings stop after
// page 2.
class ThreePagesTest : public PreviewBuildTest {
protected:
    // B is placed on page 3 by offsetting it one page width on the shared spread. Its Location
    // therefore comes out the same as A's, because positions are relative to their page.
    sim::Document& Open() {
        const std::string& folder = links_.Path();
        const double page3 = kA4Width;  // page 3's left edge on its spread
        sim::LayoutData layout;
        layout.name = "three.ldoc";
        sim::SpreadData first;
        first.pages.push_back(Page(kA4Width, kA4Height));
        first.items.push_back(TextFrame({72, 72, 144, 144}, 0));
        sim::SpreadData second;
        second.pages = {Page(kA4Width, kA4Height), Page(kA4Width, kA4Height)};
        second.items = {
            Image({36, 72, 300, 400}, folder + "/a.tif", "A"),
            Image({page3 + 36, 72, page3 + 300, 400}, folder + "/b.tif", "B"),
            Image({72, 450, 288, 700}, folder + "/c.tif", "C"),
            TextFrame({page3 + 100, 100, page3 + 200, 200}, 1),
        };
        layout.spreads = {first, second};
        // The stories test escaping and counting: "<b>" becomes "&lt;b&gt;" with bytes="9", and
        // "a&b" becomes "a&amp;b" with bytes="7", so bytes counts the escaped text.
        layout.stories = {{u"<b>", {}, {}, false}, {u"a&b", {}, {}, false}};
        return host_->GetSession().OpenDocument(layout);
    }
    static std::string ImageElement(const std::string& name, const std::string& path,
                                    const char* location) {
        return "<Image>\n<KAV5_Layout_GUID></KAV5_Layout_GUID>\n<Name>" + name + "</Name>\n<Path>" +
               path + "</Path>\n<Location>\n" + location + "</Location>\n</Image>\n";
    }

    testing_support::TemporaryFolder links_;  // names the linked files; none is written
};

TEST_F(ThreePagesTest, SpreadsListTheirPagesWithImagesInOrderAndStoriesWhenSwitchedOn) {
    struct Case {
        bool text;
        bool pdf;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.text << ", PDF " << c.pdf);
        // Both switches are set in every case, so the earlier case's choice does not carry over.
        ChangeSettings({{kTextSwitch, c.text}, {kPDFSwitch, c.pdf}});
        sim::Document& document = Open();
        // The folder is taken from the opened document's first image on the second spread, so the
        // expected paths are the ones the layout holds.
        const std::string links = document.Layout().spreads[1].items[0].links[0].path;
        const std::string folder = links.substr(0, links.rfind('/'));
        hostsdk::ResetFaults();
        // The third image accessor fails, so pages 1 and 2 get renderings and page 3 gets an empty
        // <Preview>.
        hostsdk::InjectFaultAt("SnapshotUtils::CreateAGMImageAccessor", 3,
                               hostsdk::FaultMode::kFail);
        Deliver(3600, document);
        const std::string stored = StoredRecord(document);
        testing_support::ExpectSoundRecord(stored, {.documentPages = 3});

        const std::string pageSize = "<Size>\n<x>210</x>\n<y>297</y>\n</Size>\n";
        const std::string preview =
            "<Preview>\n<JPEG bytes=\"#\" height=\"842\" width=\"595\">\n<Data>#</Data>\n"
            "</JPEG>\n</Preview>\n";
        // The frame at 72–144 pt on page 1 gives a Location of 25, 25, 50, 50.
        const std::string text1 = c.text ? "<Text Count=\"1\">\n<Story bytes=\"9\">\n"
                                           "<Data>&lt;b&gt;</Data>\n<Location>\n<x>25</x>\n"
                                           "<y>25</y>\n<xx>50</xx>\n<yy>50</yy>\n</Location>\n"
                                           "</Story>\n</Text>\n"
                                         : "";
        // The frame at 100–200 pt from page 3's edge gives a Location of 35, 35, 70, 70.
        const std::string text3 = c.text ? "<Text Count=\"1\">\n<Story bytes=\"7\">\n"
                                           "<Data>a&amp;b</Data>\n<Location>\n<x>35</x>\n"
                                           "<y>35</y>\n<xx>70</xx>\n<yy>70</yy>\n</Location>\n"
                                           "</Story>\n</Text>\n"
                                         : "";
        const std::string spreadSize = "<Spread>\n<Size>\n<x>595</x>\n<y>841</y>\n</Size>\n";
        const std::string expected =
            "<coreMeta>\n"
            "<CMContent bytes=\"#\" ID=\"#TRBQ_UID_12345#\" Version=\"LDOC 1.0\" >\n"
            "<Asset SchemaName=\"CMDocument\" Version=\"1.0\" >\n"
            "<CMDocument>\n"
            "<Title>\n\n</Title>\n<Topic>\n\n</Topic>\n<Author>\n\n</Author>\n"
            "<SearchDescription>\n\n</SearchDescription>\n"
            "<SourceApplication>\n\n</SourceApplication>\n" +
            std::string(c.pdf ? "<DocumentWidth>595</DocumentWidth>\n"
                                "<DocumentHeight>841</DocumentHeight>\n"
                                "<PDF bytes=\"#\" height=\"841\" width=\"595\">\n"
                                "<Data>#</Data>\n</PDF>\n"
                              : "") +
            "<Spreads Count=\"2\">\n" + spreadSize + "<Pages Count=\"1\">\n<Page ID=\"1\">\n" +
            pageSize + preview + text1 + "</Page>\n</Pages>\n</Spread>\n" + spreadSize +
            "<Pages Count=\"2\">\n<Page ID=\"2\">\n" + pageSize + preview +
            "<Images Count=\"2\">\n" +
            ImageElement("A", folder + "/a.tif",
                         "<x>12</x>\n<y>25</y>\n<xx>105</xx>\n<yy>141</yy>\n") +
            ImageElement("C", folder + "/c.tif",
                         "<x>25</x>\n<y>158</y>\n<xx>101</xx>\n<yy>246</yy>\n") +
            "</Images>\n</Page>\n<Page ID=\"3\">\n" + pageSize + "<Preview>\n</Preview>\n" +
            "<Images Count=\"1\">\n" +
            ImageElement("B", folder + "/b.tif",
                         "<x>12</x>\n<y>25</y>\n<xx>105</xx>\n<yy>141</yy>\n") +
            "</Images>\n" + text3 + "</Page>\n</Pages>\n</Spread>\n</Spreads>\n" +
            "</CMDocument>\n</Asset>\n</CMContent>\n</coreMeta>";
        // Renderings are masked because their bytes are not fixed; their soundness was checked
        // above.
        EXPECT_EQ(expected, WithoutRenderings(stored));
    }
}

TEST_F(PreviewBuildTest, BuildingOffOrTheSkipFlagLeavesNoRecordAndRendersNothing) {
    sim::LayoutData layout = testing_support::PagesLayout({{200, 100}});
    struct Case {
        const char* name;
        std::function<void(sim::Document&)> withoutPreview;
    } cases[] = {
        {"building switched off",
         [&](sim::Document& document) {
             // Turning building off must also remove the record the first delivery stored.
             ChangeSettings({{kEmbedSwitch, false}});
             Deliver(3600, document);
         }},
        {"preview-free action",
         [&](sim::Document& document) {
             // The preview-free action is checked in place of a signal, with the same aftermath
             // check.
             testing_support::ExpectCleanAftermath(*host_, document, temporaryPDFFolder_, [&] {
                 EXPECT_EQ(sim::ActionManager::Outcome::kDone,
                           host_->UI().Actions().Invoke(kPreviewFreeAction));
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first turns building and PDF back on, so a full record exists before the step
        // under test.
        ChangeSettings({{kEmbedSwitch, true}, {kPDFSwitch, true}});
        sim::Document& document = host_->GetSession().OpenDocument(layout);
        Deliver(3600, document);
        const std::string first = StoredRecord(document);
        ASSERT_FALSE(first.empty());
        testing_support::ExpectSoundRecord(first, {.documentPages = 1});
        // The counts taken here must be unchanged after the step, proving it rendered and exported
        // nothing.
        const size_t snapshots = host_->Snapshots().Requests().size();
        const size_t pdfExports = host_->HostCommands().ProcessedPDFExportSettings().size();

        c.withoutPreview(document);
        // Zero pieces means no part of the record remains, not merely an empty text.
        EXPECT_EQ(0, sim::ReadStoredRecord(document.Metadata()).pieces);
        EXPECT_EQ(snapshots, host_->Snapshots().Requests().size());
        EXPECT_EQ(pdfExports, host_->HostCommands().ProcessedPDFExportSettings().size());
        // Closed, so the next case opens a fresh document from the same layout.
        host_->GetSession().CloseDocument(document);
    }
}

// A fault at each host call of one preview signal, failing and throwing, on a document small
// enough to sweep: whatever record is stored is sound and every signal cleans up after itself.
TEST_F(PreviewBuildTest, AFaultAtAnyHostCallOfABuildLeavesASoundRecordOrNone) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    WriteTIFFWithLayoutGUID(folder + "/mark.tif", "small-guid");
    sim::LayoutData layout;
    layout.name = "small.ldoc";
    layout.metadata.properties = {{NS_DC, "title", "lang-alt", {"Small"}}};
    sim::SpreadData spread;
    spread.pages.push_back(Page(60, 40));
    spread.items = {Image({4, 4, 20, 20}, folder + "/mark.tif", "mark.tif"),
                    TextFrame({24, 4, 56, 36}, 0)};
    layout.spreads.push_back(spread);
    layout.stories = {{u"Short & small", {}, {}, false}};
    // Besides turning the PDF on, types a resolution into the field.
    ChangeSettings({{kPDFSwitch, true}}, "9");

    sim::Document& document = host_->GetSession().OpenDocument(layout);
    hostsdk::ResetFaults();
    // The unfaulted delivery gives the reference record for the fault cases.
    Deliver(3600, document);
    const std::string clean = StoredRecord(document);
    testing_support::ExpectSoundRecord(clean, {.documentPages = 1});
    hostsdk::ResetFaults();
    std::vector<std::string> operations;
    // The observer names each host call of a second unfaulted delivery. Its count must equal
    // HostCallCount, so operations[n - 1] names the call that the nth fault hits.
    hostsdk::SetHostCallObserver([&](const char* operation) { operations.push_back(operation); });
    host_->DeliverSignal(3600, document.Ref());
    hostsdk::SetHostCallObserver(nullptr);
    const long calls = hostsdk::HostCallCount();
    ASSERT_EQ(calls, static_cast<long>(operations.size()));
    std::cout << "sweeping " << calls << " host calls of one preview signal, twice\n";

    for (hostsdk::FaultMode mode : {hostsdk::FaultMode::kFail, hostsdk::FaultMode::kThrow}) {
        int begins = 0;
        // Each pass faults only the nth host call and delivers again to the same document, so each
        // run starts from the record the previous run left.
        for (long n = 1; n <= calls; ++n) {
            SCOPED_TRACE(testing::Message()
                         << "host call " << n << " (" << operations[n - 1] << ")"
                         << (mode == hostsdk::FaultMode::kThrow ? " throws" : " fails"));
            // Counting BeginChange calls up to n tells which bracket a faulted begin is: the
            // second is the build's inner one.
            const bool begin = operations[n - 1] == "IDataBase::BeginChange";
            begins += begin ? 1 : 0;
            hostsdk::ResetFaults();
            hostsdk::InjectFaultAtNthCall(n, mode);
            Deliver(3600, document);
            const std::string stored = StoredRecord(document);
            if (!stored.empty()) testing_support::ExpectSoundRecord(stored, {.documentPages = 1});
            // A begin that reports a problem stops only the build's inner bracket (the second
            // begin); past the others the record is built and stored as without the fault.
            if (begin && mode == hostsdk::FaultMode::kFail) {
                // A failed inner begin must leave no record; a failed outer or embedding begin
                // must leave the clean record. Renderings are masked on both sides.
                EXPECT_EQ(WithoutRenderings(begins == 2 ? "" : clean), WithoutRenderings(stored));
            }
            // Stops at the first failing call, so a fault does not repeat over every later index.
            if (HasFailure()) return;
        }
        // Each signal must make exactly three BeginChange calls.
        EXPECT_EQ(3, begins) << "the build's two brackets and the embedding's";
    }
}

// The host refuses one piece of a record of three, its write failing or throwing: the document
// keeps no piece of the new record, and the old record is gone as ever.
TEST_F(PreviewBuildTest, APieceTheHostRefusesLeavesNoPartOfTheRecord) {
    sim::LayoutData layout = testing_support::PagesLayout({{200, 100}});
    // Planted pieces standing for an older record, so the test can see it removed.
    layout.metadata.properties = {{kRecordNamespace, "coreMeta1", "simple", {"stale record"}},
                                  {kRecordNamespace, "coreMeta2", "simple", {"stale piece"}}};
    // Bytes that stand in for the page's JPEG, enough for the record's three pieces.
    const std::vector<uchar> jpeg(50000, 0xA5);
    const auto recordProperties = [](sim::Document& document) {
        std::vector<std::string> paths;
        // Collects the paths of all metadata nodes in the record's namespace; an empty result
        // means no piece is left, stale or new.
        for (const sim::MetadataNode& node : document.Metadata().Nodes("", "", 0)) {
            if (node.nameSpace == kRecordNamespace) paths.push_back(node.path);
        }
        return paths;
    };
    {
        // An unfaulted run first proves that this JPEG yields three pieces, so the sweep over
        // pieces 1 to 3 hits each one.
        sim::Document& document = host_->GetSession().OpenDocument(layout);
        host_->Snapshots().ReplacePageJPEG(document, 0, jpeg);
        Deliver(3600, document);
        ASSERT_EQ(3, sim::ReadStoredRecord(document.Metadata()).pieces);
        host_->GetSession().CloseDocument(document);
    }
    for (hostsdk::FaultMode mode : {hostsdk::FaultMode::kFail, hostsdk::FaultMode::kThrow}) {
        for (long piece = 1; piece <= 3; ++piece) {
            SCOPED_TRACE(testing::Message()
                         << "piece " << piece
                         << (mode == hostsdk::FaultMode::kThrow ? " throws" : " fails"));
            sim::Document& document = host_->GetSession().OpenDocument(layout);
            host_->Snapshots().ReplacePageJPEG(document, 0, jpeg);
            hostsdk::ResetFaults();
            // Faults the write of the given piece only.
            hostsdk::InjectFaultAt("IMetaDataAccess::SetProperty", piece, mode);
            Deliver(3600, document);
            // Cleared before inspecting, so the reading itself is not faulted.
            hostsdk::ResetFaults();
            EXPECT_EQ(std::vector<std::string>{}, recordProperties(document));
            host_->GetSession().CloseDocument(document);
        }
    }
}

// The begin's result counts only at the build's inner bracket: there a reported problem means no
// record; past the build's outer bracket and the embedding's the record is stored.
TEST_F(PreviewBuildTest, OnlyTheBuildsInnerBeginDecidesWhetherThereIsARecord) {
    sim::LayoutData layout = testing_support::PagesLayout({{200, 100}});
    layout.metadata.properties = {{kRecordNamespace, "coreMeta1", "simple", {"stale record"}},
                                  {kRecordNamespace, "coreMeta2", "simple", {"stale piece"}}};
    // The record an unfaulted build stores, to compare the surviving cases against.
    const std::string clean = [&] {
        sim::Document& document = host_->GetSession().OpenDocument(layout);
        Deliver(3600, document);
        return StoredRecord(document);
    }();
    ASSERT_FALSE(clean.empty());
    struct Case {
        const char* bracket;
        long begin;
        bool record;
    } cases[] = {
        {"the build's outer bracket", 1, true},
        {"the build's inner bracket", 2, false},
        {"the embedding's bracket", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bracket);
        sim::Document& document = host_->GetSession().OpenDocument(layout);
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt("IDataBase::BeginChange", c.begin, hostsdk::FaultMode::kFail);
        Deliver(3600, document);
        // Where a record is expected, it must be exactly the clean one.
        EXPECT_EQ(c.record ? clean : "", StoredRecord(document));
        host_->GetSession().CloseDocument(document);
    }
}

}  // namespace
