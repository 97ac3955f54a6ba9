/*
 * Checks whether an XMP packet's elements nest deeper than kPacketNestingLimit before the toolkit
 * parses it. PacketNestsWithinLimit reads the bytes five ways: as single bytes, and as UTF-16 and
 * UTF-32 in both byte orders. Each reading feeds a fresh ElementNesting, a state machine that
 * counts open elements while skipping quoted attribute values, comments, CDATA sections,
 * processing instructions and declarations. A packet passes only when every reading stays within
 * the limit, so whichever encoding the toolkit picks is covered.
 */
#include "document/PacketNesting.h"

#include <string_view>

namespace sim {
namespace {

// Follows the elements of XML text as a parser reads it, a character at a time. Only characters
// below 0x80 carry markup. Where the text stops being well-formed the parser stops, so what is
// counted after that does not matter.
class ElementNesting {
public:
    void Take(char32_t c) {
        switch (state_) {
            case State::kText:
                if (c == '<') state_ = State::kLess;
                break;
            case State::kLess:
                if (c == '/') {
                    state_ = State::kEndTag;
                } else if (c == '?') {
                    EnterInstruction();
                } else if (c == '!') {
                    state_ = State::kBang;
                    opened_ = 0;
                } else if (IsNameStart(c)) {
                    state_ = State::kStartTag;
                    last_ = c;
                } else {
                    state_ = State::kText;
                }
                break;
            case State::kStartTag:
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    state_ = State::kQuoted;
                } else if (c == '>') {
                    // The last character before '>' decides the count: "<a/>" leaves the depth
                    // unchanged, while "<a>" adds one. For example, "<a><b/></a>" peaks at depth
                    // 1.
                    if (last_ != '/') ++depth_;
                    state_ = State::kText;
                }
                // last_ follows every character of the tag, so a '/' inside a quoted value that
                // ends just before '>' is not taken as a self-closing slash; the closing quote
                // becomes last_ instead.
                last_ = c;
                break;
            case State::kQuoted:
                if (c == quote_) state_ = State::kStartTag;
                last_ = c;
                break;
            case State::kEndTag:
                if (c == '>') {
                    // A stray end tag never takes the depth below zero.
                    if (depth_ > 0) --depth_;
                    state_ = State::kText;
                }
                break;
            case State::kBang:
                TakeAfterBang(c);
                break;
            case State::kComment:
                EndAfter(c, '-');
                break;
            case State::kCData:
                EndAfter(c, ']');
                break;
            case State::kInstruction:
                // An instruction ends at "?>". EnterInstruction clears last_, so in "<?>" the '?'
                // that opened it does not also close it.
                if (c == '>' && last_ == '?') state_ = State::kText;
                last_ = c;
                break;
            case State::kDeclaration:
                TakeInDeclaration(c);
                break;
        }
    }

    int Depth() const { return depth_; }

private:
    enum class State {
        kText,
        kLess,
        kStartTag,
        kQuoted,
        kEndTag,
        kBang,
        kComment,
        kCData,
        kInstruction,
        kDeclaration
    };

    void EnterInstruction() {
        state_ = State::kInstruction;
        last_ = 0;
    }

    static bool IsNameStart(char32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
               c >= 0x80;
    }

    // "<!--" opens a comment, "<![CDATA[" a CDATA section, anything else a declaration.
    void TakeAfterBang(char32_t c) {
        static constexpr std::u32string_view kComment = U"--";
        static constexpr std::u32string_view kCData = U"[CDATA[";
        // The first character after "<!" picks which opener to match: '-' picks "--" and anything
        // else "[CDATA[". A mismatch at any point turns the construct into a declaration and feeds
        // the character into it, so "<!DOCTYPE" fails at 'D'.
        if (opened_ == 0) opener_ = c == '-' ? kComment : kCData;
        if (opener_[opened_] != c) {
            state_ = State::kDeclaration;
            quote_ = 0;
            brackets_ = 0;
            TakeInDeclaration(c);
            return;
        }
        if (++opened_ < opener_.size()) return;
        state_ = opener_ == kComment ? State::kComment : State::kCData;
        // Clearing both leaves the opener's own dashes or brackets out of the closer, so "<!-->"
        // does not end the comment.
        last_ = lastButOne_ = 0;
    }

    // A comment ends at "-->", a CDATA section at "]]>".
    void EndAfter(char32_t c, char32_t doubled) {
        if (c == '>' && last_ == doubled && lastButOne_ == doubled) state_ = State::kText;
        lastButOne_ = last_;
        last_ = c;
    }

    // A declaration ends only at a '>' that is outside quotes and outside brackets, so '>'
    // characters inside an internal subset "[ … ]" keep it open.
    void TakeInDeclaration(char32_t c) {
        if (quote_ != 0) {
            if (c == quote_) quote_ = 0;
        } else if (c == '"' || c == '\'') {
            quote_ = c;
        } else if (c == '[') {
            ++brackets_;
        } else if (c == ']') {
            if (brackets_ > 0) --brackets_;
        } else if (c == '>' && brackets_ == 0) {
            state_ = State::kText;
        }
    }

    State state_ = State::kText;
    int depth_ = 0;
    char32_t quote_ = 0;
    char32_t last_ = 0;
    char32_t lastButOne_ = 0;
    std::u32string_view opener_;  // "--" or "[CDATA[", after "<!"
    size_t opened_ = 0;           // how much of it has come
    int brackets_ = 0;
};

// The character forms an XMP packet may take.
struct CharacterForm {
    // The number of bytes that make one character.
    int width;
    bool bigEndian;
};
// The width-1 form feeds UTF-8 a byte at a time, and its byte order is irrelevant. Bytes of
// multi-byte sequences are 0x80 or above and count only as name starts right after '<'.
constexpr CharacterForm kCharacterForms[] = {
    {1, true}, {2, true}, {2, false}, {4, true}, {4, false}};

// For example, the bytes 3C 00 give 0x3C ('<') in little-endian order and 0x3C00 in big-endian
// order.
char32_t Character(const unsigned char* bytes, const CharacterForm& form) {
    char32_t c = 0;
    for (int i = 0; i < form.width; ++i)
        c = (c << 8) | bytes[form.bigEndian ? i : form.width - 1 - i];
    return c;
}

}  // namespace

bool PacketNestsWithinLimit(std::string_view packet) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(packet.data());
    for (const CharacterForm& form : kCharacterForms) {
        ElementNesting nesting;
        const size_t width = static_cast<size_t>(form.width);
        // Trailing bytes too few to make a whole character in this form are not read.
        for (size_t at = 0; at + width <= packet.size(); at += width) {
            nesting.Take(Character(bytes + at, form));
            // The check stops at the first reading that goes deeper than the limit.
            if (nesting.Depth() > kPacketNestingLimit) return false;
        }
    }
    return true;
}

}  // namespace sim
