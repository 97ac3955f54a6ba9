// Any host string escaped for the record: the result holds no character the record cannot hold
// and no markup character, every ampersand starts one of the four entities, and undoing the
// entities gives the string's characters up to its first U+0000, less those the escaper leaves
// out. The XMP toolkit takes the result as a property's value and gives it back through its
// packet unchanged but for DEL, which it keeps as a blank. Escaping in place gives the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/DocumentMetadata.h"
#include "preview/TextConversion.h"
#include "preview/XMLEscaping.h"
#include "support/FuzzInput.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// The text with each entity turned back into its character; aborts on a bare ampersand.
std::string Unescaped(const std::string& escaped) {
    static const std::pair<std::string, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string text;
    for (size_t i = 0; i < escaped.size();) {
        if (escaped[i] != '&') {
            text += escaped[i++];
            continue;
        }
        bool known = false;
        for (const auto& [entity, character] : kEntities) {
            if (escaped.compare(i, entity.size(), entity) == 0) {
                text += character;
                i += entity.size();
                known = true;
                break;
            }
        }
        Check(known);
    }
    return text;
}

bool LeftOut(char32_t character) {
    const bool control =
        character < 0x20 && character != '\t' && character != '\n' && character != '\r';
    return control || character == 0xFFFE || character == 0xFFFF ||
           (character >= 0xD800 && character <= 0xDFFF);
}

void AppendUTF8(char32_t character, std::string& text) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// The characters the escaped text must hold, worked out from the units apart from the escaper.
std::string KeptCharacters(const std::u16string& units) {
    std::string kept;
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        char32_t character = units[i];
        const bool pair = character >= 0xD800 && character <= 0xDBFF && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (pair) character = 0x10000 + ((character - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (!LeftOut(character)) AppendUTF8(character, kept);
    }
    return kept;
}

// The value as the toolkit gives it back after writing it into a packet and reading that again.
std::string ThroughThePacket(const std::string& value) {
    constexpr char kNamespace[] = "http://ns.example.com/escaping/";
    sim::DocumentMetadata written{sim::MetadataData{}};
    written.RegisterNamespace(kNamespace, "esc");
    Check(written.SetText(kNamespace, "value", value, 0));
    sim::DocumentMetadata read{sim::MetadataData{}};
    Check(read.Replace(written.Serialize()));
    const std::vector<sim::MetadataNode> nodes = read.Nodes(kNamespace, "value", 0);
    Check(nodes.size() == 1);
    return nodes.front().value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string units = fuzzing::AsUnits(data, size);
    PMString text;
    text.SetXString(units.data(), static_cast<int32>(units.size()));
    PMString escaped("left over");
    EscapeXMLText(text, escaped);

    std::string escapedText;
    ConvertPMStringToUTF8(escaped, escapedText);
    for (unsigned char byte : escapedText) {
        Check(byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r');
        Check(byte != '<' && byte != '>' && byte != '"');
    }
    Check(Unescaped(escapedText) == KeptCharacters(units));
    std::string stored = escapedText;
    std::replace(stored.begin(), stored.end(), '\x7F', ' ');
    Check(ThroughThePacket(escapedText) == stored);

    std::string record = "<Data>";
    AppendEscapedXMLText(text, record);
    Check(record == "<Data>" + escapedText);

    PMString inPlace = text;
    EscapeXMLText(inPlace, inPlace);
    Check(inPlace == escaped);
    return 0;
}
