// The document's XMP metadata in the stand-in host and the metadata interface it answers.
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "FaultInjection.h"
#include "HostException.h"
#include "IMetaDataAccess.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "document/Document.h"
#include "document/DocumentMetadata.h"
#include "support/NestedPackets.h"
#include "support/ReferenceCheck.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"
#include "xmpnesting/XMPNesting.h"

using testing_support::AsUTF16LE;
using testing_support::GrowingForm;
using testing_support::GrowingPacket;
using testing_support::NestedPacket;

namespace {

// Namespace for the tests' own properties. The sample puts "note" in it, and later tests add
// "added" and "marker" under the same URI.
constexpr char kOwn[] = "http://example.com/own/";

// Builds one property of each kind the tests read back: lang-alt, seq, bag and simple. It adds one
// property in the own namespace whose value holds an ampersand, so a serialized packet has to
// escape it. The fixture's document and several plain tests start from this set.
sim::MetadataData SampleMetadata() {
    sim::MetadataData data;
    data.properties = {
        {NS_DC, "title", "lang-alt", {"Spring catalogue"}},
        {NS_DC, "creator", "seq", {"Editorial team", "Art desk"}},
        {NS_DC, "subject", "bag", {"red", "green"}},
        {NS_XAP, "CreatorTool", "simple", {"Layout Tool 1.0"}},
        {kOwn, "note", "simple", {"a & b"}},
    };
    return data;
}

// Collects the value of each node that Nodes yields for the namespace and path, in the order they
// come. The options are passed through untouched, and every caller here passes the same value.
std::vector<std::string> Values(const sim::DocumentMetadata& metadata, const char* ns,
                                const char* path, uint32_t options) {
    std::vector<std::string> values;
    for (const sim::MetadataNode& node : metadata.Nodes(ns, path, options)) {
        values.push_back(node.value);
    }
    return values;
}

// The forms the toolkit writes deeper than it reads them, by how much.
struct Growing {
    // Which growing shape GrowingPacket builds.
    GrowingForm form;
    // How many levels deeper the serialized packet nests than the packet read. The writer test
    // checks depth + levels exactly, and checks that levels never exceeds kXMPWriterGrowth.
    int levels;
    // Label for SCOPED_TRACE and the save test's case names.
    const char* name;
} constexpr kGrowingForms[] = {
    {GrowingForm::kFieldAttribute, 2, "field as attribute"},
    {GrowingForm::kQualifierAttribute, 2, "qualifier as attribute"},
    {GrowingForm::kAliasedStruct, 2, "aliased struct"},
    {GrowingForm::kAliasedAttribute, 4, "aliased struct, field as attribute"},
};

// The least limit the packet nests within.
int NestingDepth(const std::string& packet) {
    // Tries limits 0, 1, 2, … until PacketNestsWithinLimit accepts one, and returns that limit.
    // For example, a packet that fits within 4 but not 3 takes five checks and returns 4. The loop
    // ends only if some limit accepts the packet.
    int depth = 0;
    while (!PacketNestsWithinLimit(packet, depth)) ++depth;
    return depth;
}

// The bytes of a complete save of the packet, as the host frames it.
std::vector<char> FramedSave(const std::string& packet) {
    // An eight-byte tag comes first, then a four-byte length, then the packet. The load test shows
    // the host takes a packet framed this way at the saved limit, so the layout matches a real
    // save.
    std::vector<char> bytes = {'K', 'X', 'M', 'P', 'S', 'A', 'V', 'E'};
    // The length is cut to 32 bits and written most significant byte first. For example, a
    // 300-byte packet (0x12C) gives the bytes 00 00 01 2C.
    const auto length = static_cast<uint32_t>(packet.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>(length >> shift));
    bytes.insert(bytes.end(), packet.begin(), packet.end());
    return bytes;
}

// Wraps metadata in a layout so a sim::Document can be built with it. The name is fixed, and only
// the metadata differs between tests.
sim::LayoutData LayoutWithMetadata(const sim::MetadataData& metadata) {
    sim::LayoutData layout;
    layout.name = "metadata.ldoc";
    layout.metadata = metadata;
    return layout;
}

// Each test gets a document built from SampleMetadata. TearDown clears injected faults so a fault
// armed in one test cannot hit the next.
class MetadataInterfaceTest : public ::testing::Test {
protected:
    MetadataInterfaceTest() : document_(MakeLayout()) {}
    static sim::LayoutData MakeLayout() { return LayoutWithMetadata(SampleMetadata()); }
    void TearDown() override { hostsdk::ResetFaults(); }
    InterfacePtr<IMetaDataAccess> Access() { return AccessOf(document_); }
    // Queries the document boss for its metadata interface. The result can be empty, which is why
    // tests ASSERT on it before use.
    static InterfacePtr<IMetaDataAccess> AccessOf(sim::Document& document) {
        return InterfacePtr<IMetaDataAccess>(&document.DocumentBoss(), UseDefaultIID());
    }
    // False when the host refused the save.
    static bool Save(sim::Document& document, std::vector<char>& buffer) {
        InterfacePtr<IPMStream> out(
            StreamUtil::CreatePointerStreamWrite(buffer.data(), buffer.size()));
        int32 a = 1, b = 1, c = 1, d = 0;
        return AccessOf(document)->SaveToStream(out.get(), a, b, c, d);
    }
    // Every load in these tests passes -1 as the second argument.
    static bool Load(sim::Document& document, const std::vector<char>& buffer) {
        InterfacePtr<IPMStream> in(
            StreamUtil::CreatePointerStreamRead(buffer.data(), buffer.size()));
        return AccessOf(document)->LoadFromStream(in.get(), -1);
    }
    sim::Document document_;
};

}  // namespace

TEST(DocumentMetadata, SetsEachKindOfProperty) {
    // Builds the metadata straight from the data, with no document.
    sim::DocumentMetadata metadata(SampleMetadata());
    EXPECT_EQ(std::vector<std::string>{"Spring catalogue"},
              Values(metadata, NS_DC, "title", 0x100));
    EXPECT_EQ((std::vector<std::string>{"Editorial team", "Art desk"}),
              Values(metadata, NS_DC, "creator", 0x100));
    EXPECT_EQ((std::vector<std::string>{"red", "green"}),
              Values(metadata, NS_DC, "subject", 0x100));
    EXPECT_TRUE(metadata.Exists(kOwn, "note"));
    // The packet text must hold the array containers, the default language of the lang-alt and the
    // escaped ampersand.
    const std::string packet = metadata.Serialize();
    EXPECT_NE(std::string::npos, packet.find("<rdf:Seq>"));
    EXPECT_NE(std::string::npos, packet.find("<rdf:Bag>"));
    EXPECT_NE(std::string::npos, packet.find("xml:lang=\"x-default\""));
    EXPECT_NE(std::string::npos, packet.find("a &amp; b"));
}

TEST(DocumentMetadata, LoadsAPacketFileAndSetsThePropertiesOnIt) {
    const testing_support::TemporaryFolder folder;
    const std::string path = folder.Path() + "/document.xmp";
    {
        // Only dc:rights goes into the file, so a title found later can only have come from the
        // properties.
        sim::MetadataData written;
        written.properties = {{NS_DC, "rights", "lang-alt", {"All rights reserved"}}};
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before it is read.
        std::ofstream(path) << sim::DocumentMetadata(written).Serialize();
    }
    sim::MetadataData data = SampleMetadata();
    data.packetPath = path;
    // The file is read and the sample properties are set on it, so both rights from the file and
    // title from the properties must be present.
    sim::DocumentMetadata metadata(data);
    EXPECT_EQ(std::vector<std::string>{"All rights reserved"},
              Values(metadata, NS_DC, "rights", 0x100));
    EXPECT_TRUE(metadata.Exists(NS_DC, "title"));
}

// What the host writes of a packet within the loader's limit, it takes back; anything deeper than
// that, handed back to it, never reaches the toolkit.
TEST(DocumentMetadata, ReplacesItselfByPacketsNestedWithinTheSavedLimitOnly) {
    sim::DocumentMetadata metadata(SampleMetadata());
    // Both refused replacements must leave this text exactly as it is.
    const std::string before = metadata.Serialize();
    EXPECT_FALSE(metadata.Replace(NestedPacket(sim::kSavedXMPNestingLimit + 1)));
    EXPECT_FALSE(
        metadata.Replace(AsUTF16LE(NestedPacket(testing_support::kStackOverflowingDepth))));
    EXPECT_EQ(before, metadata.Serialize());
    // The nested packet carries dc:subject but no dc:title. These checks show the whole metadata
    // was replaced rather than merged.
    EXPECT_TRUE(metadata.Replace(NestedPacket(sim::kSavedXMPNestingLimit)));
    EXPECT_FALSE(metadata.Exists(NS_DC, "title"));
    EXPECT_TRUE(metadata.Exists(NS_DC, "subject"));
}

// The writer's growth is what the saved limit allows beyond the loader's, in every form and
// character form a packet may take.
TEST(DocumentMetadata, WritesAPacketAtMostTheWritersGrowthDeeperThanItWasRead) {
    const testing_support::TemporaryFolder folder;
    const std::string path = folder.Path() + "/deep.xmp";
    // Four forms, two encodings and two depths give sixteen packets, all through one file path
    // that is overwritten each time.
    for (const Growing& growing : kGrowingForms) {
        for (const bool wide : {false, true}) {
            for (const int depth : {4, kXMPNestingLimit}) {
                SCOPED_TRACE(std::string(growing.name) + (wide ? ", UTF-16, " : ", UTF-8, ") +
                             std::to_string(depth));
                const std::string packet = GrowingPacket(depth, growing.form);
                // Confirms the generator built exactly the intended depth before the written depth
                // is compared with it.
                ASSERT_EQ(depth, NestingDepth(packet));
                testing_support::WriteWholeFile(path, wide ? AsUTF16LE(packet) : packet);
                sim::MetadataData data;
                data.packetPath = path;
                // For example, the aliased struct with a field as attribute, read at depth 4, must
                // serialize at exactly 8.
                EXPECT_EQ(depth + growing.levels,
                          NestingDepth(sim::DocumentMetadata(data).Serialize()));
                EXPECT_LE(growing.levels, sim::kXMPWriterGrowth);
            }
        }
    }
}

// A property's written nesting is never short of how deep the toolkit writes it, so the loader
// can refuse a path before the toolkit builds it.
TEST(DocumentMetadata, MeasuresAPropertyAtLeastAsDeepAsItIsWritten) {
    const struct {
        // Properties set first so that an indexed path, such as List[1], has an array to stand on.
        std::vector<sim::MetadataPropertyData> before;  // what the property's path stands on
        sim::MetadataPropertyData property;
        // Expected depth: 4 for a simple property, 6 for a struct field path or any array, 7 for a
        // qualifier on an array item. A generated path of kXMPNestingLimit levels is written at
        // exactly that limit.
        int written;
    } cases[] = {
        {{}, {NS_XAP, "Label", "simple", {"v"}}, 4},
        {{}, {NS_XAP, "Deep/xmp:s/xmp:f", "simple", {"v"}}, 6},
        {{}, {NS_XAP, "List", "seq", {"a", "b"}}, 6},
        {{}, {NS_XAP, "List", "bag", {"a"}}, 6},
        {{}, {NS_XAP, "Title", "lang-alt", {"t"}}, 6},
        {{{NS_XAP, "List", "seq", {"a"}}}, {NS_XAP, "List[1]/?xmp:q", "simple", {"v"}}, 7},
        {{{NS_XAP, "List", "seq", {"a"}}}, {NS_XAP, "List[1]", "simple", {"b"}}, 6},
        {{},
         {NS_XAP, testing_support::NestedPropertyPath(kXMPNestingLimit), "simple", {"v"}},
         kXMPNestingLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property.path + " " + c.property.type);
        sim::MetadataData data;
        data.properties = c.before;
        data.properties.push_back(c.property);
        // WrittenNesting sees only the property, not what comes before it, yet must agree with the
        // serializer's measured depth below.
        EXPECT_EQ(c.written, sim::WrittenNesting(c.property));
        EXPECT_EQ(c.written, NestingDepth(sim::DocumentMetadata(data).Serialize()));
    }
}

TEST(DocumentMetadata, RefusesPacketsAndPropertiesItCannotUse) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    // The markup stops inside the RDF element, so it cannot be parsed.
    std::ofstream(folder + "/broken.xmp")
        << "<x:xmpmeta xmlns:x=\"" << NS_XMP_META << "\"><rdf:RDF";
    // The toolkit would exhaust its stack on the deep one.
    std::ofstream(folder + "/above-limit.xmp") << NestedPacket(kXMPNestingLimit + 1);
    // Only part of this case's message is checked, so the match does not depend on how the path is
    // printed.
    std::ofstream(folder + "/deep.xmp") << NestedPacket(testing_support::kStackOverflowingDepth);
    struct Case {
        std::string packetPath;
        sim::MetadataPropertyData property;
        std::string message;
    } cases[] = {
        {folder + "/missing.xmp", {}, "cannot read XMP packet file " + folder + "/missing.xmp"},
        {folder + "/broken.xmp", {}, "cannot parse XMP packet file " + folder + "/broken.xmp"},
        {folder + "/above-limit.xmp",
         {},
         "XMP packet file " + folder + "/above-limit.xmp nests its elements deeper than 100"},
        {folder + "/deep.xmp", {}, "deep.xmp nests its elements deeper than 100 levels"},
        {"", {NS_DC, "title", "tree", {"x"}}, "cannot set XMP property title"},
        {"", {NS_DC, "title", "simple", {}}, "cannot set XMP property title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        sim::MetadataData data;
        data.packetPath = c.packetPath;
        // A default-constructed property has an empty namespace, and so it marks a case that only
        // loads a file.
        if (!c.property.ns.empty()) data.properties.push_back(c.property);
        try {
            // Construction itself must throw. Any exception other than std::runtime_error escapes
            // the catch and fails the test.
            sim::DocumentMetadata metadata(data);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(c.message)) << error.what();
        }
    }
}

TEST_F(MetadataInterfaceTest, RegistersSetsTestsAndRemovesProperties) {
    // The block below closes before the check, so every interface pointer is released before
    // references are counted.
    testing_support::ReferenceCheck check;
    {
        InterfacePtr<IMetaDataAccess> access = Access();
        ASSERT_TRUE(access);
        const PMString ns("http://ns.example.com/record/"), name("piece1");
        PMString prefix("rec");
        // The prefix argument is also the output. On return it holds the registered prefix with a
        // trailing colon.
        EXPECT_TRUE(access->RegisterNamespace(ns, prefix, prefix));
        EXPECT_EQ(PMString("rec:"), prefix);
        EXPECT_FALSE(access->PropertyExists(ns, name));
        EXPECT_TRUE(access->SetProperty(ns, name, PMString("Grüße"), 0));
        EXPECT_TRUE(access->PropertyExists(ns, name));
        // The non-ASCII value appears as itself inside an element named with the registered
        // prefix.
        EXPECT_NE(std::string::npos,
                  document_.Metadata().Serialize().find("<rec:piece1>Grüße</rec:piece1>"));
        EXPECT_TRUE(access->RemoveProperty(ns, name));
        EXPECT_FALSE(access->PropertyExists(ns, name));
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// The toolkit refuses a value XML cannot hold (U+FFFE, U+FFFF): the write says so, and leaves
// the metadata as they were, a property that did not exist included.
TEST_F(MetadataInterfaceTest, ARefusedValueIsReportedAndChangesNothing) {
    InterfacePtr<IMetaDataAccess> access = Access();
    const PMString ns(kOwn);
    // The two refused values are tried on "note", which exists, and on "added", which does not.
    const std::u16string refused[] = {u"A\uFFFEB", u"\uFFFF"};
    for (const char* name : {"note", "added"}) {
        for (const std::u16string& units : refused) {
            SCOPED_TRACE(name);
            PMString value;
            // The length is given in UTF-16 units, so the string is taken as written with no
            // terminator.
            value.SetXString(units.data(), static_cast<int32>(units.size()));
            const std::string before = document_.Metadata().Serialize();
            EXPECT_FALSE(access->SetProperty(ns, PMString(name), value, 0));
            EXPECT_EQ(before, document_.Metadata().Serialize());
        }
    }
    // A refused write to an absent name must not create the name.
    EXPECT_FALSE(access->PropertyExists(ns, PMString("added")));
}

TEST_F(MetadataInterfaceTest, IteratesOnePropertyOrTheWholeMetadata) {
    testing_support::ReferenceCheck check;
    {
        InterfacePtr<IMetaDataAccess> access = Access();
        int32 options = kMetaDataIterateJustChildren;
        InterfacePtr<IMetaDataIterator> one(
            access->CreateIterator(PMString(NS_DC), PMString("dc:creator"), options));
        ASSERT_TRUE(one);
        PMString ns, path, value;
        int32 nodeOptions = 0;
        std::vector<std::string> values;
        while (one->Next(ns, path, value, nodeOptions)) values.push_back(value.GetUTF8String());
        EXPECT_EQ((std::vector<std::string>{"Editorial team", "Art desk"}), values);
        // Array items are numbered from 1. After the last false Next the path still names the
        // second item.
        EXPECT_EQ(PMString("dc:creator[2]"), path);

        // The iterator with no arguments walks the whole metadata, and the sample's own-namespace
        // note comes last, unescaped.
        InterfacePtr<IMetaDataIterator> all(access->CreateIterator());
        ASSERT_TRUE(all);
        std::string last;
        while (all->Next(ns, path, value, nodeOptions)) last = value.GetUTF8String();
        EXPECT_EQ("a & b", last);
    }
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(MetadataInterfaceTest, SaveAndLoadGiveBackTheSameMetadata) {
    // 1 MiB is room enough for a full save of the sample.
    std::vector<char> buffer(1 << 20, '\0');
    const std::string before = document_.Metadata().Serialize();
    testing_support::ReferenceCheck check;
    {
        InterfacePtr<IMetaDataAccess> access = Access();
        InterfacePtr<IPMStream> out(
            StreamUtil::CreatePointerStreamWrite(buffer.data(), buffer.size()));
        int32 a = 1, b = 1, c = 1, d = 0;
        ASSERT_TRUE(access->SaveToStream(out.get(), a, b, c, d));
        // The return values go unchecked. The ASSERT below is what confirms the metadata really
        // changed before the load.
        access->RemoveProperty(PMString(NS_DC), PMString("title"));
        access->SetProperty(PMString(kOwn), PMString("added"), PMString("later"), 0);
        ASSERT_NE(before, document_.Metadata().Serialize());
        InterfacePtr<IPMStream> in(
            StreamUtil::CreatePointerStreamRead(buffer.data(), buffer.size()));
        ASSERT_TRUE(access->LoadFromStream(in.get(), -1));
    }
    // The load must restore exactly the text from before the save, so the removed title comes back
    // and the added property goes.
    EXPECT_EQ(before, document_.Metadata().Serialize());
    EXPECT_REFERENCES_BALANCED(check);
}

// A save comes back whole: every packet the loader takes is saved, however much deeper the toolkit
// writes it; metadata whose load would be refused (a property path can make it) is not saved, and
// nothing of it is written.
TEST_F(MetadataInterfaceTest, ASaveLoadsBackWholeOrIsRefusedUnwritten) {
    const testing_support::TemporaryFolder folder;
    struct Case {
        std::string name;
        sim::MetadataData metadata;
        bool saved;
    };
    std::vector<Case> cases;
    // Each growing form at kXMPNestingLimit is written deeper than read, yet must still save
    // within the saved limit, in both encodings.
    for (const Growing& growing : kGrowingForms) {
        for (const bool wide : {false, true}) {
            const std::string packet = GrowingPacket(kXMPNestingLimit, growing.form);
            // Files are named by case index so each case keeps its own packet.
            const std::string path = folder.Path() + "/" + std::to_string(cases.size()) + ".xmp";
            testing_support::WriteWholeFile(path, wide ? AsUTF16LE(packet) : packet);
            Case c{std::string(growing.name) + (wide ? ", UTF-16" : ""), {}, true};
            c.metadata.packetPath = path;
            cases.push_back(c);
        }
    }
    // A property path exactly at the saved limit saves, and one level more is refused.
    for (const int depth : {sim::kSavedXMPNestingLimit, sim::kSavedXMPNestingLimit + 1}) {
        Case c{
            "property " + std::to_string(depth) + " deep", {}, depth <= sim::kSavedXMPNestingLimit};
        c.metadata.properties = {
            {NS_XAP, testing_support::NestedPropertyPath(depth), "simple", {"v"}}};
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Document document(LayoutWithMetadata(c.metadata));
        const std::string before = document.Metadata().Serialize();
        std::vector<char> buffer(1 << 20, '\0');
        ASSERT_EQ(c.saved, Save(document, buffer));
        if (!c.saved) {
            // A refused save must leave the zero-filled buffer untouched, not half-written.
            EXPECT_EQ(std::vector<char>(buffer.size(), '\0'), buffer) << "written in part";
            continue;
        }
        // Changed before the load so that a successful load visibly puts the saved text back.
        document.Metadata().SetText(kOwn, "added", "later", 0);
        ASSERT_TRUE(Load(document, buffer));
        EXPECT_EQ(before, document.Metadata().Serialize());
    }
}

TEST_F(MetadataInterfaceTest, LoadRefusesWhatIsNoCompleteSaveAndKeepsTheMetadata) {
    // A full save that the truncated and altered copies below are cut from.
    std::vector<char> full(1 << 20, '\0');
    {
        InterfacePtr<IPMStream> out(StreamUtil::CreatePointerStreamWrite(full.data(), full.size()));
        int32 a = 1, b = 1, c = 1, d = 0;
        ASSERT_TRUE(Access()->SaveToStream(out.get(), a, b, c, d));
    }
    // A save into a buffer too small for it stops where the buffer ends.
    std::vector<char> small(200, '\0');
    {
        InterfacePtr<IPMStream> out(
            StreamUtil::CreatePointerStreamWrite(small.data(), small.size()));
        int32 a = 1, b = 1, c = 1, d = 0;
        EXPECT_FALSE(Access()->SaveToStream(out.get(), a, b, c, d));
    }
    std::vector<char> zeros(1 << 20, '\0');
    // Only the first byte differs, so the tag no longer matches.
    std::vector<char> otherFormat = full;
    otherFormat[0] = '<';
    // The first 600 bytes of the full save, shorter than its frame's length field promises.
    std::vector<char> truncated(full.begin(), full.begin() + 600);
    // Handed back deeper than anything the host writes and takes back.
    std::vector<char> deeper = FramedSave(NestedPacket(sim::kSavedXMPNestingLimit + 1));
    // Proves the hand-built frame is accepted at the saved limit, so the deeper frame can fail
    // only for its depth. Reloading the full save then restores the sample.
    ASSERT_TRUE(Load(document_, FramedSave(NestedPacket(sim::kSavedXMPNestingLimit))));
    ASSERT_TRUE(Load(document_, full));

    // The marker is in no buffer, so any load that changed the metadata would drop it.
    document_.Metadata().SetText(kOwn, "marker", "still here", 0);
    const std::string before = document_.Metadata().Serialize();
    // The failed small save is fed back too, whatever part of it was written.
    for (const std::vector<char>* bytes : {&zeros, &small, &truncated, &otherFormat, &deeper}) {
        InterfacePtr<IPMStream> in(
            StreamUtil::CreatePointerStreamRead(bytes->data(), bytes->size()));
        EXPECT_FALSE(Access()->LoadFromStream(in.get(), -1));
        EXPECT_EQ(before, document_.Metadata().Serialize());
    }
}

TEST_F(MetadataInterfaceTest, EveryOperationCanFailOrThrow) {
    InterfacePtr<IMetaDataAccess> access = Access();
    const PMString ns(NS_DC), path("dc:title");
    PMString prefix("dc");
    // All are passed by reference, with the save counters set as in Save.
    int32 options = 0, o1 = 1, o2 = 1, o3 = 1, o4 = 0;
    // One stream over a 4096-byte buffer serves both the save case and the load case.
    std::vector<char> buffer(4096);
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreatePointerStreamWrite(buffer.data(), buffer.size()));
    struct Case {
        const char* operation;
        std::function<bool()> call;
    } cases[] = {
        {"IMetaDataAccess::RegisterNamespace",
         [&] { return access->RegisterNamespace(ns, prefix, prefix); }},
        {"IMetaDataAccess::PropertyExists",
         [&] { return access->PropertyExists(ns, PMString("title")); }},
        {"IMetaDataAccess::RemoveProperty",
         [&] { return access->RemoveProperty(ns, PMString("title")); }},
        {"IMetaDataAccess::SetProperty",
         [&] { return access->SetProperty(ns, path, PMString("x"), 0); }},
        {"IMetaDataAccess::SaveToStream",
         [&] { return access->SaveToStream(stream.get(), o1, o2, o3, o4); }},
        {"IMetaDataAccess::LoadFromStream",
         [&] { return access->LoadFromStream(stream.get(), -1); }},
        {"IMetaDataAccess::CreateIterator",
         [&] {
             // A failed CreateIterator shows as an empty pointer.
             InterfacePtr<IMetaDataIterator> it(access->CreateIterator(ns, path, options));
             return bool(it);
         }},
    };
    // Taken once, so every case must leave the metadata as it was at the start.
    const std::string before = document_.Metadata().Serialize();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.operation);
        // Faults are cleared so each operation's call count starts afresh.
        hostsdk::ResetFaults();
        // The first call must report failure, and the next must throw HostException. Neither may
        // change the metadata.
        hostsdk::InjectFaultAt(each.operation, 1, hostsdk::FaultMode::kFail);
        EXPECT_FALSE(each.call());
        hostsdk::InjectFaultAt(each.operation, 2, hostsdk::FaultMode::kThrow);
        EXPECT_THROW(each.call(), HostException);
        EXPECT_EQ(before, document_.Metadata().Serialize());
    }
}
