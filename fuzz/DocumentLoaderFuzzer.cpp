// Any bytes as a document file: the loader gives a layout or a DocumentError, nothing else.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "document/DocumentLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        "/tmp/preview-fuzz-document-" + std::to_string(getpid()) + ".json";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    try {
        sim::LoadLayoutDocument(path);
    } catch (const sim::DocumentError&) {
    }
    std::remove(path.c_str());
    return 0;
}
