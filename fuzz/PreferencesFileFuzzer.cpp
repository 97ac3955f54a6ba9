// Any bytes as the host's preferences file: the host starts from them, or from the defaults with
// the file kept as FILE.bad byte for byte; either way it saves a file that it reads back without
// complaint. One host per input: each starts a responder with its 100 MiB set-aside buffer.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PreferencesFile.h"
#include "support/FuzzFolder.h"
#include "support/FuzzHost.h"
#include "support/FuzzInput.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzzing::AsText(data, size);
    const std::string path = fuzzing::WriteFuzzFile("prefs", bytes);
    const std::string kept = path + ".bad";
    std::filesystem::remove(kept);

    sim::PreferencesFileResult started;
    std::unique_ptr<sim::Host> host = fuzzing::StartFuzzHost(path, &started);
    Check(!started.refused);
    Check(started.ok ? Content(path) == bytes
                     : Content(kept) == bytes && !std::filesystem::exists(path));
    sim::Boss& workspace = *host->GetSession().Workspace();
    const sim::ImplementationRegistry& registry = host->GetSession().Registrations();
    Check(sim::WritePreferencesFile(path, workspace, registry).ok);
    Check(sim::ReadPreferencesFile(path, workspace, registry).ok);
    Check(host->Stop().ok);
    return 0;
}
