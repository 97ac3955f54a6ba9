// Any bytes as a document file: the loader gives a layout or a DocumentError, nothing else.
#include <cstdint>
#include <string>

#include "document/DocumentLoader.h"
#include "support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::WriteFuzzFile(
        "document.json", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        sim::LoadLayoutDocument(path);
    } catch (const sim::DocumentError&) {
    }
    return 0;
}
