#include "xmpnesting/XMPNesting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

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
                    if (last_ != '/') ++depth_;
                    state_ = State::kText;
                }
                last_ = c;
                break;
            case State::kQuoted:
                if (c == quote_) state_ = State::kStartTag;
                last_ = c;
                break;
            case State::kEndTag:
                if (c == '>') {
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
                if (c == '>' && last_ == '?') state_ = State::kText;
                last_ = c;
                break;
            case State::kDeclaration:
                TakeInDeclaration(c);
                break;
        }
    }

    // Inside a processing instruction, the depth kept: a packet's header starts there, whatever
    // came before it.
    void EnterInstruction() {
        state_ = State::kInstruction;
        last_ = 0;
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

    static bool IsNameStart(char32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
               c >= 0x80;
    }

    // "<!--" opens a comment, "<![CDATA[" a CDATA section, anything else a declaration.
    void TakeAfterBang(char32_t c) {
        static constexpr std::u32string_view kComment = U"--";
        static constexpr std::u32string_view kCData = U"[CDATA[";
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
        last_ = lastButOne_ = 0;
    }

    // A comment ends at "-->", a CDATA section at "]]>".
    void EndAfter(char32_t c, char32_t doubled) {
        if (c == '>' && last_ == doubled && lastButOne_ == doubled) state_ = State::kText;
        lastButOne_ = last_;
        last_ = c;
    }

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
    size_t width;
    bool bigEndian;
};
constexpr CharacterForm kCharacterForms[] = {
    {1, true}, {2, true}, {2, false}, {4, true}, {4, false}};

char32_t Character(const unsigned char* bytes, const CharacterForm& form) {
    char32_t c = 0;
    for (size_t i = 0; i < form.width; ++i)
        c = (c << 8) | bytes[form.bigEndian ? i : form.width - 1 - i];
    return c;
}

// Follows one character form, starting at one byte offset, through a file as the toolkit's packet
// scanning does: from each packet's header to its trailer. A trailer is taken only in its plainest
// form, so a packet is never thought to end before the scanning ends it.
class PacketScan {
public:
    PacketScan(CharacterForm form, size_t skip) : form_(form), skip_(skip) {}

    // Between packets, with no header begun, only a character holding a '<' byte matters.
    bool Idle() const { return !inPacket_ && headerMatched_ == 0; }

    // Passes over bytes that hold no '<', keeping to the characters' boundaries.
    void Skip(size_t size) {
        const size_t skipped = std::min(size, skip_);
        skip_ -= skipped;
        held_ = (held_ + size - skipped) % form_.width;
        std::fill(std::begin(unit_), std::end(unit_), 0);
    }

    // False once a packet nests deeper than the limit.
    bool Take(const unsigned char* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (skip_ > 0) {
                --skip_;
                continue;
            }
            unit_[held_++] = bytes[i];
            if (held_ < form_.width) continue;
            held_ = 0;
            if (!TakeCharacter(Character(unit_, form_))) return false;
        }
        return true;
    }

private:
    bool TakeCharacter(char32_t c) {
        if (inPacket_) {
            nesting_.Take(c);
            if (nesting_.Depth() > kXMPNestingLimit) return false;
            if (MatchTrailer(c)) {
                inPacket_ = false;
                nesting_ = ElementNesting();
            }
        }
        static constexpr std::u32string_view kHeader = U"<?xpacket begin=";
        headerMatched_ = c == kHeader[headerMatched_] ? headerMatched_ + 1 : c == '<' ? 1 : 0;
        if (headerMatched_ == kHeader.size()) {
            headerMatched_ = 0;
            inPacket_ = true;
            nesting_.EnterInstruction();
            trailerMatched_ = 0;
        }
        return true;
    }

    // "<?xpacket end=" with 'r' or 'w' in quotes, then "?>".
    bool MatchTrailer(char32_t c) {
        static constexpr std::u32string_view kTrailer = U"<?xpacket end=";
        const size_t at = trailerMatched_;
        bool matches = false;
        if (at < kTrailer.size()) {
            matches = c == kTrailer[at];
        } else if (at == kTrailer.size()) {
            matches = c == '"' || c == '\'';
            trailerQuote_ = c;
        } else if (at == kTrailer.size() + 1) {
            matches = c == 'r' || c == 'w';
        } else if (at == kTrailer.size() + 2) {
            matches = c == trailerQuote_;
        } else if (at == kTrailer.size() + 3) {
            matches = c == '?';
        } else {
            matches = c == '>';
        }
        trailerMatched_ = matches ? at + 1 : c == '<' ? 1 : 0;
        if (trailerMatched_ < kTrailer.size() + 5) return false;
        trailerMatched_ = 0;
        return true;
    }

    CharacterForm form_;
    size_t skip_;
    unsigned char unit_[4] = {};
    size_t held_ = 0;
    bool inPacket_ = false;
    size_t headerMatched_ = 0;
    size_t trailerMatched_ = 0;
    char32_t trailerQuote_ = 0;
    ElementNesting nesting_;
};

// Scans one read of the file. Between packets the scans pass over everything up to the next '<'
// byte, which every form's '<' holds: the file is read as fast as it comes.
bool ScanRead(std::vector<PacketScan>& scans, const unsigned char* bytes, size_t size) {
    // The widest character holding a '<' begins at most this many bytes before it, and one begun
    // in the read before ends within as many bytes of this one.
    constexpr size_t kBefore = 3;
    size_t at = std::min(size, kBefore);
    for (PacketScan& scan : scans) {
        if (!scan.Take(bytes, at)) return false;
    }
    while (at < size) {
        size_t end = std::min(size, at + 64);
        if (std::all_of(scans.begin(), scans.end(), [](const PacketScan& s) { return s.Idle(); })) {
            const void* found = std::memchr(bytes + at, '<', size - at);
            const size_t less =
                found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes)
                      : size;
            const size_t resume = std::max(at, less >= kBefore ? less - kBefore : 0);
            for (PacketScan& scan : scans) scan.Skip(resume - at);
            at = resume;
            end = std::min(size, less + kBefore + 1);
        }
        for (PacketScan& scan : scans) {
            if (!scan.Take(bytes + at, end - at)) return false;
        }
        at = end;
    }
    return true;
}

constexpr size_t kReadSize = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Hands the whole file to take in pieces while take answers true; false when the file cannot be
// read or take answered false.
template <class Take>
bool ReadInPieces(const char* path, Take take) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) return false;
    std::vector<char> buffer(kReadSize);
    while (const size_t size = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
        if (!take(std::string_view(buffer.data(), size))) return false;
    }
    return !std::ferror(file.get());
}

}  // namespace

// Each character form's reading of the packet so far, with the bytes of a character begun.
struct PacketNesting::Forms {
    struct Form {
        explicit Form(CharacterForm characterForm) : form(characterForm) {}
        CharacterForm form;
        unsigned char unit[4] = {};
        size_t held = 0;
        ElementNesting nesting;
    };
    std::vector<Form> forms{std::begin(kCharacterForms), std::end(kCharacterForms)};
};

PacketNesting::PacketNesting(int limit) : forms_(std::make_unique<Forms>()), limit_(limit) {}
PacketNesting::~PacketNesting() = default;

bool PacketNesting::Take(std::string_view piece) {
    if (!within_) return false;
    for (Forms::Form& form : forms_->forms) {
        for (const char byte : piece) {
            form.unit[form.held++] = static_cast<unsigned char>(byte);
            if (form.held < form.form.width) continue;
            form.held = 0;
            form.nesting.Take(Character(form.unit, form.form));
            if (form.nesting.Depth() > limit_) return within_ = false;
        }
    }
    return true;
}

bool PacketNestsWithinLimit(std::string_view packet, int limit) {
    return PacketNesting(limit).Take(packet);
}

bool FileNestsWithinLimit(const char* path) {
    PacketNesting nesting;
    return ReadInPieces(path, [&](std::string_view piece) { return nesting.Take(piece); });
}

bool FilePacketsNestWithinLimit(const char* path) {
    std::vector<PacketScan> scans;
    for (const CharacterForm& form : kCharacterForms) {
        for (size_t skip = 0; skip < form.width; ++skip) scans.emplace_back(form, skip);
    }
    return ReadInPieces(path, [&](std::string_view piece) {
        return ScanRead(scans, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
    });
}
