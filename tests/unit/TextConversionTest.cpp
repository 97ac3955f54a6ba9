/*
 * Checks the conversions between host strings of UTF-16 units and UTF-8, and the helper that
 * repairs UTF-8. Each table row converts into an output that already holds text and compares the
 * whole output, so any stale remainder would show. The conversion tables also compare
 * CFLiveObjectCount before and after each call. Every object a conversion creates must therefore
 * be released by the time it returns. The round-trip and position tests feed one direction's
 * result into the other, so the two conversions must agree unit for unit.
 */
#include "preview/TextConversion.h"

#include <gtest/gtest.h>

#include "CFString.h"

namespace {
using namespace std::string_literals;

// Passes the explicit unit count, so embedded U+0000 units and lone surrogates reach the
// conversion instead of cutting the input short.
PMString HostString(const std::u16string& units) {
    PMString text;
    text.SetXString(units.data(), static_cast<int32>(units.size()));
    return text;
}

// Conversion stops at U+0000 or at a surrogate without its partner and keeps what came before it.
// Otherwise the output is replaced whole, as the U+00E9 row shows against a longer old text. Empty
// input leaves the output as it was, while a leading U+0000 clears it. The 70000-unit row is above
// what a 16-bit count can hold.
TEST(ConvertPMStringToUTF8, ConvertsUpToTheFirstCharacterItCannotHold) {
    const struct {
        const char* name;
        std::u16string input;
        std::string before;
        std::string expected;
    } cases[] = {
        {"empty leaves the output", u"", "abc", "abc"},
        {"ASCII", u"Spring catalogue", "", "Spring catalogue"},
        {"U+00E9 replaces a longer text", u"\u00E9", "a much longer text", "\xC3\xA9"},
        {"surrogate pair", u"\U0001F600", "", "\xF0\x9F\x98\x80"},
        {"U+20AC", u"\u20AC", "", "\xE2\x82\xAC"},
        {"U+0000 ends the text", u"A\0B"s, "old", "A"},
        {"leading U+0000 gives the empty text", u"\0B"s, "old", ""},
        {"lone high surrogate", u"a\xD800z"s, "old", "a"},
        {"lone low surrogate", u"ab\xDC00"s, "old", "ab"},
        {"high surrogate at the end", u"abc\xD83D"s, "old", "abc"},
        {"70000 letters", std::u16string(70000, u'x'), "", std::string(70000, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken per row, so a released-too-late object is pinned to the case named by
        // SCOPED_TRACE.
        const long liveStrings = CFLiveObjectCount();
        std::string output = c.before;
        ConvertPMStringToUTF8(HostString(c.input), output);
        EXPECT_EQ(c.expected, output);
        EXPECT_EQ(liveStrings, CFLiveObjectCount());
    }
}

// Any malformed sequence leaves the output empty and drops its earlier content. That covers a bad
// continuation byte, a cut tail, an overlong form, an encoded surrogate or a code point above
// U+10FFFF. A zero byte ends the input, as U+0000 does in the other direction.
TEST(ConvertUTF8ToPMString, ConvertsValidUTF8AndEmptiesOnAnythingElse) {
    const struct {
        const char* name;
        std::string input;
        std::u16string expected;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "Layout Tool 1.0", u"Layout Tool 1.0"},
        {"U+00E9", "\xC3\xA9", u"\u00E9"},
        {"four bytes give a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"zero byte ends the text", "A\0B"s, u"A"},
        {"leading zero byte", "\0AB"s, u""},
        {"invalid continuation", "\xC3\x28", u""},
        {"cut sequence", "ab\xE2\x82", u""},
        {"overlong form", "\xC0\xAF", u""},
        {"encoded surrogate", "\xED\xA0\x80", u""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u""},
        {"70000 letters", std::string(70000, 'x'), std::u16string(70000, u'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long liveStrings = CFLiveObjectCount();
        // Starting non-empty lets the empty expectations prove that a rejected input clears the
        // output rather than leaving it alone.
        PMString output("text held before");
        ConvertUTF8ToPMString(c.input, output);
        EXPECT_EQ(c.expected, output.Units());
        EXPECT_EQ(liveStrings, CFLiveObjectCount());
    }
}

TEST(TextConversion, RoundTripKeepsEveryCharacter) {
    // Mixes ASCII punctuation, characters of two, three and four UTF-8 bytes, and control
    // characters; all must come back unchanged.
    const std::u16string units = u"Q&A <\u00E9\u20AC\U0001F600> \t\r\n end";
    std::string utf8;
    ConvertPMStringToUTF8(HostString(units), utf8);
    PMString back;
    ConvertUTF8ToPMString(utf8, back);
    EXPECT_EQ(units, back.Units());
}
// Long text is converted in blocks: a character that is not ASCII, or one that ends the text,
// is found wherever it stands.
TEST(TextConversion, LongTextsConvertWhereverTheirCharactersStand) {
    const struct {
        const char* name;
        std::u16string inserted;
        std::string utf8;  // of the text up to and with the inserted character
        bool ends;         // the text ends at the inserted character
    } cases[] = {
        {"U+00E9", u"\u00E9", "\xC3\xA9", false},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80", false},
        {"U+0000", u"\0"s, "", true},
        {"lone high surrogate", u"\xD800"s, "", true},
    };
    for (const auto& c : cases) {
        // The inserted character moves through every position from 0 to 40 of a 48-letter text, so
        // a block boundary that splits a surrogate pair or skips a stopping character fails at
        // some position.
        for (size_t at = 0; at <= 40; ++at) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << at);
            std::u16string units(48, u'a');
            units.insert(at, c.inserted);
            const std::string before(at, 'a');
            // For a stopping character only the letters before it remain; at 7 that is seven
            // letters. Otherwise its UTF-8 follows them, then the 48 - 7 = 41 letters after it.
            const std::string expected =
                c.ends ? before : before + c.utf8 + std::string(48 - at, 'a');
            // Longer than many expected results, so any tail left from it would fail the
            // comparison.
            std::string output = "a longer text held before the conversion";
            ConvertPMStringToUTF8(HostString(units), output);
            ASSERT_EQ(expected, output);
            // A text cut short cannot come back whole, so only complete conversions are read back.
            if (c.ends) continue;
            PMString back;
            ConvertUTF8ToPMString(expected, back);
            ASSERT_EQ(units, back.Units());
        }
    }
}

// What the host reads as U+FFFD is U+FFFD; UTF-8 stays as it is, and so does what follows.
TEST(ReplaceInvalidUTF8, ReplacesWhatIsNotUTF8AndKeepsTheRest) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string text;
        std::string replaced;
    } cases[] = {
        {"ASCII", "plain ASCII", "plain ASCII"},
        {"UTF-8", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"},
        {"U+FFFD itself", "a" + replacement, "a" + replacement},
        {"empty", "", ""},
        {"a byte that is never UTF-8", "sr\xFFv", "sr" + replacement + "v"},
        {"Latin-1", "caf\xE9 bar", "caf" + replacement + " bar"},
        {"a lone continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a cut sequence at the end", "abc\xC3", "abc" + replacement},
        {"a cut sequence before ASCII", "\xE2\x82/x", replacement + "/x"},
        {"an encoded surrogate", "sr\xED\xA0\x80v", "sr" + replacement + "v"},
        {"an encoded low surrogate", "\xED\xB0\x80", replacement},
        {"an overlong zero", "a\xE0\x80\x80z", "a" + replacement + "z"},
        {"an overlong zero in four bytes", "a\xF0\x80\x80\x80z", "a" + replacement + "z"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80z", "a" + replacement + "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        ReplaceInvalidUTF8(text);
        EXPECT_EQ(c.replaced, text);
        PMString host;
        ConvertUTF8ToPMString(text, host);
        // After repair the host string is empty only when the repaired text is, so no repaired
        // non-empty text is refused by the conversion.
        EXPECT_EQ(c.replaced.empty(), host.IsEmpty());
    }
}
}  // namespace
