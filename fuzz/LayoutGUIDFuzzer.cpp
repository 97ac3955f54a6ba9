// Any bytes as a placed file: the GUID line is the element with a text that holds no markup, or
// the empty element, and the toolkit is released afterwards. The first byte picks the file's
// name extension, so that each of the toolkit's format handlers gets its turn.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "preview/LayoutGUID.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"

namespace {
void Check(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kExtensions[] = {".jpg", ".tif", ".png", ".psd", ".gif",
                                              ".pdf", ".xmp", ".svg", ".mp3", ".dat"};
    const std::string name = std::string("placed") + kExtensions[data[0] % std::size(kExtensions)];
    CollectedImage image;
    image.linkPath =
        PMString(fuzzing::WriteFuzzFile(name, fuzzing::AsText(data + 1, size - 1)).c_str());

    const std::string line = WriteImageGUIDElement(image).GetUTF8String();
    constexpr std::string_view kOpen = "<KAV5_Layout_GUID>";
    constexpr std::string_view kClose = "</KAV5_Layout_GUID>\n";
    Check(line.starts_with(kOpen) && line.ends_with(kClose));
    const std::string guid = line.substr(kOpen.size(), line.size() - kOpen.size() - kClose.size());
    Check(guid.find('<') == std::string::npos);
    Check(XMPToolkitReady == 0 && ImageXMPMeta == nullptr && ImageXMPFiles == nullptr);
    return 0;
}
