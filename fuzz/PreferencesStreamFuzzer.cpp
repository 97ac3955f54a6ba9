// Any bytes as a saved preference list: reading appends what is there and never crashes.
#include <cstdint>

#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "shell/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KAV5TOVPreferences preferences(nullptr);
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreatePointerStreamRead(reinterpret_cast<const char*>(data), size));
    preferences.ReadWrite(stream.get(), kKAV5TOVPreferencesImplID);
    return 0;
}
