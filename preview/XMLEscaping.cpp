#include "XMLEscaping.h"

#include <string>

#include "preview/TextConversion.h"
#include "preview/VolumePathMapping.h"

uint8 MapNextPathFlag = 0;

namespace {
const std::string EntityAmp = "&amp;";
const std::string EntityLt = "&lt;";
const std::string EntityGt = "&gt;";
const std::string EntityQuot = "&quot;";
}  // namespace

void EscapeXMLText(const PMString& text, PMString& output) {
    std::string work;
    ConvertPMStringToUTF8(text, work);
    if (MapNextPathFlag) {
        MapVolumePathToUNC(work);
        MapNextPathFlag = 0;
    }
    // One pass, building the result beside the text, so the work stays linear in its length.
    std::string escaped;
    escaped.reserve(work.size());
    for (char c : work) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0D) continue;
        switch (c) {
            case '"':
                escaped += EntityQuot;
                break;
            case '&':
                escaped += EntityAmp;
                break;
            case '<':
                escaped += EntityLt;
                break;
            case '>':
                escaped += EntityGt;
                break;
            default:
                escaped.push_back(c);
        }
    }
    ConvertUTF8ToPMString(escaped, output);
}
