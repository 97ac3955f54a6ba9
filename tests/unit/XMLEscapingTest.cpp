#include "preview/XMLEscaping.h"

#include <gtest/gtest.h>

#include "CFString.h"
#include "FakeCommands.h"
#include "preview/TextConversion.h"

namespace {
using namespace std::string_literals;

struct EscapeCase {
    const char* name;
    std::string input;
    std::string expected;
};

const EscapeCase kEscapeCases[] = {
    {"markup in order", "\"&<>", "&quot;&amp;&lt;&gt;"},
    {"apostrophe stays", "it's", "it's"},
    {"mixed", "Q&A <final>", "Q&amp;A &lt;final&gt;"},
    {"control bytes", "\x01\x09\x0A\x0D\x1F\x7F", "\x09\x0A\x0D\x7F"},
    {"two control bytes in a row", "a\x07\x08z", "az"},
    {"control byte before markup", "\x02<\x03", "&lt;"},
    {"only control bytes", "\x01\x02\x1B", ""},
    {"non-ASCII", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
     "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    {"entity escaped again", "&amp;", "&amp;amp;"},
    {"line feed kept", "two\nlines", "two\nlines"},
    {"volume path not mapped", "/Volumes/Share/a.tif", "/Volumes/Share/a.tif"},
    {"empty", "", ""},
};

PMString FromUTF8(const std::string& text) {
    PMString result;
    ConvertUTF8ToPMString(text, result);
    return result;
}

TEST(EscapeXMLText, DropsControlBytesAndReplacesMarkup) {
    for (const EscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        const long liveStrings = CFLiveObjectCount();
        PMString output("text held before");
        EscapeXMLText(FromUTF8(c.input), output);
        EXPECT_EQ(c.expected, output.GetUTF8String());
        EXPECT_EQ(liveStrings, CFLiveObjectCount());
    }
}

TEST(EscapeXMLText, EscapesInPlace) {
    for (const EscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        PMString text = FromUTF8(c.input);
        EscapeXMLText(text, text);
        EXPECT_EQ(c.expected, text.GetUTF8String());
    }
}

TEST(EscapeXMLText, TextEndsAtItsFirstNullCharacter) {
    PMString text;
    const std::u16string units = u"a<\0>b"s;
    text.SetXString(units.data(), static_cast<int32>(units.size()));
    PMString output;
    EscapeXMLText(text, output);
    EXPECT_EQ("a&lt;", output.GetUTF8String());
}

TEST(EscapeXMLText, EscapingTwiceEscapesTwice) {
    PMString text("<a & \"b\">");
    EscapeXMLText(text, text);
    EscapeXMLText(text, text);
    EXPECT_EQ("&amp;lt;a &amp;amp; &amp;quot;b&amp;quot;&amp;gt;", text.GetUTF8String());
}

using MapNextPathFlagTest = FakeCommandsTest;

TEST_F(MapNextPathFlagTest, MapsOneTextThenLowers) {
    InstallMount("//jo@srv/Share on /Volumes/Share (smbfs, nodev)\n");
    const PMString path("/Volumes/Share/img/a&b.tif");
    PMString output;

    MapNextPathFlag = 1;
    EscapeXMLText(path, output);
    EXPECT_EQ("\\\\srv\\Share\\img\\a&amp;b.tif", output.GetUTF8String());
    EXPECT_EQ(0, MapNextPathFlag);
    EXPECT_EQ("mount\n", TakeCalls());

    EscapeXMLText(path, output);
    EXPECT_EQ("/Volumes/Share/img/a&amp;b.tif", output.GetUTF8String());
    EXPECT_EQ("", TakeCalls());
}

TEST_F(MapNextPathFlagTest, LowersWhateverTheText) {
    InstallMount("//jo@srv/Share on /Volumes/Share (smbfs, nodev)\n");
    const struct {
        const char* path;
        std::string expected;
        const char* calls;
    } cases[] = {
        {"", "", ""},
        {"/Users/jo/<a>.tif", "/Users/jo/&lt;a&gt;.tif", ""},
        {"/Volumes/Other/a.tif", "/Volumes/Other/a.tif", "mount\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        PMString output("text held before");
        MapNextPathFlag = 1;
        EscapeXMLText(PMString(c.path), output);
        EXPECT_EQ(c.expected, output.GetUTF8String());
        EXPECT_EQ(0, MapNextPathFlag);
        EXPECT_EQ(c.calls, TakeCalls());
    }
}
}  // namespace
