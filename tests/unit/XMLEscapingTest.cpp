/*
 * Tests the XML escaper through its three entry points: EscapeXMLText writes into a PMString,
 * while AppendEscapedXMLText and AppendEscapedUTF8 append to a std::string. One case table runs
 * through both separate and in-place output. Further tests cover embedded null characters, lone
 * surrogates and escaping twice. A byte-by-byte reference escaper checks long texts with markup at
 * every position, and fixture tests check that MapNextPathFlag maps one volume path through the
 * faked mount command and is then lowered.
 */
#include "preview/XMLEscaping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CFString.h"
#include "FakeCommands.h"
#include "preview/TextConversion.h"

namespace {
using namespace std::string_literals;

// The name serves only as the trace label; input and expected are UTF-8 bytes.
struct EscapeCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Bytes below 0x20 other than tab, line feed and carriage return are dropped while 0x7F stays, so
// "\x01\x09\x0A\x0D\x1F\x7F" keeps only its middle three bytes and the last; U+FFFE and U+FFFF go,
// the other noncharacters and C1 controls shown stay, and the apostrophe is not escaped.
const EscapeCase kEscapeCases[] = {
    {"markup in order", "\"&<>", "&quot;&amp;&lt;&gt;"},
    {"apostrophe stays", "it's", "it's"},
    {"mixed", "Q&A <final>", "Q&amp;A &lt;final&gt;"},
    {"control bytes", "\x01\x09\x0A\x0D\x1F\x7F", "\x09\x0A\x0D\x7F"},
    {"U+FFFE and U+FFFF", "A\xEF\xBF\xBE-\xEF\xBF\xBF\xEF\xBF\xBE<", "A-&lt;"},
    {"C1, U+FFFD, U+FF21, U+FDD0, U+1FFFE stay",
     "\xC2\x80\xC2\x9F\xEF\xBF\xBD\xEF\xBC\xA1\xEF\xB7\x90\xF0\x9F\xBF\xBE",
     "\xC2\x80\xC2\x9F\xEF\xBF\xBD\xEF\xBC\xA1\xEF\xB7\x90\xF0\x9F\xBF\xBE"},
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

// Each case therefore also depends on ConvertUTF8ToPMString and on GetUTF8String turning the
// result back.
PMString FromUTF8(const std::string& text) {
    PMString result;
    ConvertUTF8ToPMString(text, result);
    return result;
}

TEST(EscapeXMLText, DropsControlBytesAndReplacesMarkup) {
    for (const EscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        const long liveStrings = CFLiveObjectCount();
        // The output starts non-empty, so matching the expected text shows the escaper replaces
        // what it held rather than appending.
        PMString output("text held before");
        EscapeXMLText(FromUTF8(c.input), output);
        EXPECT_EQ(c.expected, output.GetUTF8String());
        // The count of live CF objects must equal the one taken before the call, so the call
        // leaves no object behind.
        EXPECT_EQ(liveStrings, CFLiveObjectCount());
    }
}

TEST(EscapeXMLText, EscapesInPlace) {
    for (const EscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        PMString text = FromUTF8(c.input);
        // Source and destination are the same object; the result must equal escaping into a
        // separate string.
        EscapeXMLText(text, text);
        EXPECT_EQ(c.expected, text.GetUTF8String());
    }
}

TEST(EscapeXMLText, TextEndsAtItsFirstNullCharacter) {
    PMString text;
    // The s suffix keeps the embedded null, so all five code units reach SetXString; everything
    // from the null on is expected to be ignored.
    const std::u16string units = u"a<\0>b"s;
    text.SetXString(units.data(), static_cast<int32>(units.size()));
    PMString output;
    EscapeXMLText(text, output);
    EXPECT_EQ("a&lt;", output.GetUTF8String());
}

// A surrogate without its partner has no UTF-8 form: it is left out, and the text goes on.
TEST(EscapeXMLText, LeavesOutLoneSurrogates) {
    // Each lone surrogate is dropped with no replacement; in the last case the surrogate goes and
    // the null then ends the text, leaving nothing.
    const struct {
        std::u16string units;
        std::string expected;
    } cases[] = {
        {u"a\xD800<b"s, "a&lt;b"},
        {u"\xDC00x"s, "x"},
        {u"x\xD83D"s, "x"},
        {u"\xDFFF\xD800&\xD800"s, "&amp;"},
        {u"\xD83D\xDE00\xDE00"s, "\xF0\x9F\x98\x80"},
        {u"\xD800\0<"s, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        PMString text;
        text.SetXString(c.units.data(), static_cast<int32>(c.units.size()));
        const long liveStrings = CFLiveObjectCount();
        std::string record = "held:";
        AppendEscapedXMLText(text, record);
        EXPECT_EQ("held:" + c.expected, record);
        EXPECT_EQ(liveStrings, CFLiveObjectCount());
    }
}

TEST(EscapeXMLText, EscapingTwiceEscapesTwice) {
    PMString text("<a & \"b\">");
    // The ampersands produced by the first pass are escaped again by the second, so &lt; becomes
    // &amp;lt;.
    EscapeXMLText(text, text);
    EscapeXMLText(text, text);
    EXPECT_EQ("&amp;lt;a &amp;amp; &amp;quot;b&amp;quot;&amp;gt;", text.GetUTF8String());
}

// The escaping spelled out byte by byte, to hold the escaper's block-wise work against.
std::string EscapedByteByByte(const std::string& text) {
    std::string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0D) continue;
        // U+FFFE, U+FFFF
        if (text.compare(i, 3, "\xEF\xBF\xBE") == 0 || text.compare(i, 3, "\xEF\xBF\xBF") == 0) {
            // Together with the loop's ++i this skips all three bytes of the noncharacter.
            i += 2;
            continue;
        }
        if (c == '"') {
            escaped += "&quot;";
        } else if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else if (c == '>') {
            escaped += "&gt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Long texts are escaped in blocks: whatever stands at whatever place, at the edges of a block or
// across one, is escaped as the bytes one by one would be, after what the output held.
TEST(EscapeXMLText, LongTextsAreEscapedWhereverTheirMarkupStands) {
    // Each filler is inserted into a run of 'a' bytes: single markup and control characters,
    // multi-byte UTF-8, noncharacter sequences alone and beside other characters, and mixtures of
    // these.
    const std::string fillers[] = {"\"",
                                   "&",
                                   "<",
                                   ">",
                                   "\x01",
                                   "\x1F",
                                   "\t",
                                   "\n",
                                   "\r",
                                   "'",
                                   "\x7F",
                                   "\xC3\xA9",
                                   "\xF0\x9F\x98\x80",
                                   "<&>\"\x02",
                                   "\xEF\xBF\xBE",
                                   "\xEF\xBF\xBF\xEF\xBF\xBE",
                                   "\xEF\xBC\xA1\xEF\xBF\xBF&",
                                   "\xEF\xBF\xBE" + std::string(17, 'b') + "<&\x01",
                                   "\xEF\xBF\xBD",
                                   "\xEF\xBC\xA1"};
    for (const std::string& filler : fillers) {
        // Positions run from 0 to 40 for every length; past the end of a 16- or 33-byte text the
        // filler lands at the end.
        for (size_t at = 0; at <= 40; ++at) {
            for (const size_t length : {size_t{16}, size_t{33}, size_t{48}}) {
                std::string text(length, 'a');
                text.insert(std::min(at, text.size()), filler);
                SCOPED_TRACE(testing::Message() << "at " << at << " of " << length);
                std::string output = "held:";
                AppendEscapedUTF8(text, output);
                ASSERT_EQ("held:" + EscapedByteByByte(text), output);
                // The same text through the PMString path must give the same result as through the
                // appending one.
                ASSERT_EQ(EscapedByteByByte(text), [&] {
                    PMString escaped;
                    EscapeXMLText(FromUTF8(text), escaped);
                    return escaped.GetUTF8String();
                }());
            }
        }
    }
    // Each ampersand grows to five bytes, so the output reaches 500000 bytes from 100000 bytes of
    // input.
    const std::string ampersands(100000, '&');
    std::string output;
    AppendEscapedUTF8(ampersands, output);
    EXPECT_EQ(EscapedByteByByte(ampersands), output);
}

using MapNextPathFlagTest = FakeCommandsTest;

TEST_F(MapNextPathFlagTest, MapsOneTextThenLowers) {
    InstallMount("//jo@srv/Share on /Volumes/Share (smbfs, nodev)\n");
    const PMString path("/Volumes/Share/img/a&b.tif");
    PMString output;

    // The raised flag makes the next call map the volume path to its server share with
    // backslashes, run mount once and lower the flag; the mapped text is still escaped.
    MapNextPathFlag = 1;
    EscapeXMLText(path, output);
    EXPECT_EQ("\\\\srv\\Share\\img\\a&amp;b.tif", output.GetUTF8String());
    EXPECT_EQ(0, MapNextPathFlag);
    EXPECT_EQ("mount\n", TakeCalls());

    // With the flag down the same path comes out unmapped and no command runs.
    EscapeXMLText(path, output);
    EXPECT_EQ("/Volumes/Share/img/a&amp;b.tif", output.GetUTF8String());
    EXPECT_EQ("", TakeCalls());
}

// A server or share name in the commands' output that is not UTF-8 keeps the path: its bad bytes
// come out as U+FFFD, into the record as into a host string, and the rest is escaped as ever.
TEST_F(MapNextPathFlagTest, AMappedPathThatIsNotUTF8KeepsAllButItsBadBytes) {
    const std::string expected =
        "\\\\sr\xEF\xBF\xBDv\\Sh\xEF\xBF\xBD"
        "are\\img\\a&amp;b.tif";
    // A lone 0xFF and an encoded surrogate are both invalid UTF-8, and each bad sequence becomes
    // one U+FFFD.
    for (const std::string& bad : {"\xFF"s, "\xED\xA0\x80"s}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        InstallMount("//jo@sr" + bad + "v/Sh" + bad + "are on /Volumes/Share (smbfs, nodev)\n");
        const PMString path("/Volumes/Share/img/a&b.tif");
        std::string record = "<Path>";
        MapNextPathFlag = 1;
        AppendEscapedXMLText(path, record);
        EXPECT_EQ("<Path>" + expected, record);
        PMString output("text held before");
        // The flag is raised again because the previous call lowered it, which is why each case
        // records two mount calls.
        MapNextPathFlag = 1;
        EscapeXMLText(path, output);
        EXPECT_EQ(expected, output.GetUTF8String());
        EXPECT_EQ(0, MapNextPathFlag);
        EXPECT_EQ("mount\nmount\n", TakeCalls());
    }
}

TEST_F(MapNextPathFlagTest, LowersWhateverTheText) {
    InstallMount("//jo@srv/Share on /Volumes/Share (smbfs, nodev)\n");
    // The flag drops whether or not the path is mapped: the empty path and the one under /Users
    // run no command, while an unmounted volume runs mount and comes out unchanged.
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
