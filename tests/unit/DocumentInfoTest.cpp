// The record's metadata elements read from the document's XMP metadata.
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>

#include "FaultInjection.h"
#include "document/Document.h"
#include "preview/DocumentInfo.h"
#include "preview/Responder.h"
#include "support/ReferenceCheck.h"

namespace {

// Clears injected host faults before and after each test, so a fault armed in one test never
// reaches the next.
class DocumentInfoTest : public ::testing::Test {
protected:
    void SetUp() override { hostsdk::ResetFaults(); }
    void TearDown() override { hostsdk::ResetFaults(); }
    // Replaces any earlier document, which the unique_ptr then destroys. Document() below
    // dereferences document_, so Open must come first.
    sim::Document& Open(std::vector<sim::MetadataPropertyData> properties) {
        sim::LayoutData layout;
        layout.name = "info.ldoc";
        layout.metadata.properties = std::move(properties);
        document_ = std::make_unique<sim::Document>(std::move(layout));
        return *document_;
    }
    IDocument* Document() { return document_->DocumentBoss().Find<IDocument>(); }
    std::unique_ptr<sim::Document> document_;
};

// The shape each element is expected in: the opening tag, the value and the closing tag, each on
// its own line.
std::string Element(const std::string& name, const std::string& value) {
    return "<" + name + ">\n" + value + "\n</" + name + ">\n";
}

}  // namespace

// Title, Topic, SearchDescription and SourceApplication come from dc:title, dc:subject,
// dc:description and the xap CreatorTool. Author has no property here and stays empty. Line breaks
// pass through, while & and angle brackets become entities exactly once, never &amp;amp;.
TEST_F(DocumentInfoTest, WritesTheFiveElementsInOrderEscapedOnce) {
    Open({
        {NS_DC, "title", "lang-alt", {"Brochure"}},
        {NS_DC, "subject", "bag", {"Sales & Marketing"}},
        {NS_DC, "description", "lang-alt", {"first line\nsecond\rline"}},
        {NS_XAP, "CreatorTool", "simple", {"Layout <Tool>"}},
    });
    testing_support::ReferenceCheck check;
    const std::string info = KAV5TOVResponder::WriteDocumentInfo(Document());
    EXPECT_EQ(Element("Title", "Brochure") + Element("Topic", "Sales &amp; Marketing") +
                  Element("Author", "") + Element("SearchDescription", "first line\nsecond\rline") +
                  Element("SourceApplication", "Layout &lt;Tool&gt;"),
              info);
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(DocumentInfoTest, WritesEmptyValuesWithoutDocumentOrMetadata) {
    const std::string empty = Element("Title", "") + Element("Topic", "") + Element("Author", "") +
                              Element("SearchDescription", "") + Element("SourceApplication", "");
    EXPECT_EQ(empty, KAV5TOVResponder::WriteDocumentInfo(nullptr));
    Open({{NS_DC, "title", "lang-alt", {"Brochure"}}});
    // The first CreateIterator call fails, so even the title that exists is left out, just as for
    // a null document.
    hostsdk::InjectFaultAt("IMetaDataAccess::CreateIterator", 1, hostsdk::FaultMode::kFail);
    EXPECT_EQ(empty, KAV5TOVResponder::WriteDocumentInfo(Document()));
}

// steps counts IMetaDataIterator::Next calls: an absent property stops after one, and any value
// list after two. So with three values the third is never reached, and the second value is
// returned.
TEST_F(DocumentInfoTest, TakesTheSecondNodeAndNeverStepsAThirdTime) {
    struct Case {
        std::vector<std::string> values;
        std::string expected;
        long steps;
    } cases[] = {
        {{}, "", 1},
        {{"Brochure"}, "Brochure", 2},
        {{"red", "green"}, "green", 2},
        {{"red", "green", "blue"}, "green", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<sim::MetadataPropertyData> properties;
        if (!c.values.empty()) properties.push_back({NS_DC, "subject", "seq", c.values});
        Open(properties);
        // Reset after Open, so the Next count holds only this lookup's steps.
        hostsdk::ResetFaults();
        int32 options = 0x100;
        testing_support::ReferenceCheck check;
        EXPECT_EQ(
            PMString(c.expected.c_str()),
            GetMetadataProperty(Document(), PMString(NS_DC), PMString("dc:subject"), options));
        EXPECT_EQ(c.steps, hostsdk::HostCallCounts()["IMetaDataIterator::Next"]);
        EXPECT_REFERENCES_BALANCED(check);
    }
}

// With options 0 and either the namespace or the path empty, the last value of the whole tree, c,
// comes back. A null document gives an empty string.
TEST_F(DocumentInfoTest, AnEmptyNamespaceOrPathGivesTheLastNodeOfAll) {
    Open({{NS_DC, "subject", "seq", {"a", "b", "c"}}});
    int32 options = 0;
    EXPECT_EQ(PMString("c"), GetMetadataProperty(Document(), PMString(NS_DC), PMString(), options));
    EXPECT_EQ(PMString("c"),
              GetMetadataProperty(Document(), PMString(), PMString("dc:subject"), options));
    EXPECT_EQ(PMString(), GetMetadataProperty(nullptr, PMString(NS_DC), PMString("x"), options));
}
