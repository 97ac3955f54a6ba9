// Any bytes through both text conversions, checked against the C library's converter: UTF-8
// text up to its first zero byte becomes the same characters in the host string, or the empty
// string when it is not valid; host strings up to their first U+0000 become the same
// characters in UTF-8, up to an unpaired surrogate; and every conversion that is defined comes
// back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "preview/TextConversion.h"
#include "support/FuzzInput.h"
#include "support/UTF8Oracle.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

void FromUTF8(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    PMString converted("left over");
    ConvertUTF8ToPMString(std::string(bytes), converted);
    const std::optional<std::u16string> expected = fuzzing::DecodeUTF8(text);
    Check(converted.Units() == (expected ? *expected : std::u16string()));
    if (!expected || text.empty()) return;
    std::string back;
    ConvertPMStringToUTF8(converted, back);
    Check(back == text);
}

void FromHostString(const std::u16string& units) {
    PMString text;
    text.SetXString(units.data(), static_cast<int32>(units.size()));
    std::string converted = "left over";
    ConvertPMStringToUTF8(text, converted);
    if (units.empty()) return Check(converted == "left over");
    // The text ends at U+0000, and where a unit cannot be converted.
    std::u16string_view whole(units);
    whole = whole.substr(0, whole.find(u'\0'));
    const fuzzing::EncodedStart expected = fuzzing::EncodeUTF8Start(whole);
    Check(converted == expected.text);
    PMString back;
    ConvertUTF8ToPMString(converted, back);
    Check(back.Units() == whole.substr(0, expected.units));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FromUTF8(fuzzing::AsText(data, size));
    FromHostString(fuzzing::AsUnits(data, size));
    return 0;
}
