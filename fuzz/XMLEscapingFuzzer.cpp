// Any host string escaped for the record: the result holds no control byte XML refuses and no
// markup character, every ampersand starts one of the four entities, and undoing the entities
// gives the string's UTF-8 text without its control bytes. Escaping in place gives the same.
#include <cstdint>
#include <cstdlib>
#include <string>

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
    std::string expected;
    ConvertPMStringToUTF8(text, expected);
    std::erase_if(expected, [](unsigned char byte) {
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
    });
    Check(Unescaped(escapedText) == expected);

    PMString inPlace = text;
    EscapeXMLText(inPlace, inPlace);
    Check(inPlace == escaped);
    return 0;
}
