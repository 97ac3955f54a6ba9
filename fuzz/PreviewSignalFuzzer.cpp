// Any bytes as a document that the host opens and the plug-in previews: the document is refused
// with a message, or the preview signal leaves every bracket closed; nothing crashes. The
// document lies beside the example's linked files, so its links resolve and their GUIDs are
// read, and mount and mnthome are stand-ins that list a network volume, an AFP volume and a
// local disk, so paths under /Volumes/ are mapped.
#include <cstdint>
#include <filesystem>
#include <string>

#include "Host.h"
#include "common/Settings.h"
#include "document/DocumentLoader.h"
#include "support/FakeVolumeCommands.h"
#include "support/FuzzFolder.h"
#include "support/FuzzHost.h"

namespace {

sim::Host& PreviewHost() {
    static const std::unique_ptr<sim::Host> host = [] {
        std::filesystem::copy(SOURCE_DIR "/examples/links", fuzzing::FuzzFolder() + "/links");
        fuzzing::InstallFakeVolumeCommands();
        fuzzing::SetMountOutput(
            "/dev/disk1s1 on / (apfs, local, journaled)\n"
            "//jo@srv:445/Dept/Share on /Volumes/Share (smbfs, nodev, nosuid)\n"
            "afp_0000 on /Volumes/Projects (afpfs, nodev, nosuid)\n"
            "/dev/disk4s1 on /Volumes/Local (apfs, local)\n");
        fuzzing::SetMnthomeOutput("The sharepoint (Projects) is mounted\nAFP Server Name: fs01\n");
        return fuzzing::StartFuzzHost();
    }();
    return *host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sim::Host& host = PreviewHost();
    const std::string path = fuzzing::WriteFuzzFile(
        "document.json", std::string_view(reinterpret_cast<const char*>(data), size));
    sim::LayoutData layout;
    try {
        layout = sim::LoadLayoutDocument(path);
    } catch (const sim::DocumentError&) {
        return 0;
    }
    try {
        sim::Document& document = host.GetSession().OpenDocument(std::move(layout));
        PreviewResolution = 4;  // keeps each page's drawing small
        IncludePDFFlag = size % 2;
        host.DeliverSignal(3600, document.Ref());
        host.GetSession().CloseDocument(document);
    } catch (const std::runtime_error&) {
        // a metadata packet or property the host cannot take
    }
    return 0;
}
