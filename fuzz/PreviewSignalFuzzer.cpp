// Any bytes as a document that the host opens and the plug-in previews: the document is refused
// with a message, or the preview signal leaves every bracket closed; nothing crashes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "Host.h"
#include "HostException.h"
#include "common/Settings.h"
#include "document/DocumentLoader.h"
#include "shell/PlugIn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static sim::Host* host = [] {
        auto* started = new sim::Host(sim::HostOptions{});
        std::string error;
        if (!started->InstallPlugIn(&ThePlugIn(), SOURCE_DIR "/resources", error)) std::abort();
        started->Start();
        return started;
    }();
    static const std::string path =
        "/tmp/preview-fuzz-signal-" + std::to_string(getpid()) + ".json";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    sim::LayoutData layout;
    try {
        layout = sim::LoadLayoutDocument(path);
    } catch (const sim::DocumentError&) {
        std::remove(path.c_str());
        return 0;
    }
    std::remove(path.c_str());
    try {
        sim::Document& document = host->GetSession().OpenDocument(std::move(layout));
        PreviewResolution = 4;  // keeps each page's drawing small
        IncludePDFFlag = size % 2;
        host->DeliverSignal(3600, document.Ref());
        host->GetSession().CloseDocument(document);
    } catch (const std::runtime_error&) {
        // a metadata packet or property the host cannot take
    }
    return 0;
}
