// Any bytes offered as saved metadata: the document either loads a complete save or keeps its
// metadata as it was, and never holds metadata nested deeper than the XMP toolkit can take.
#include <exempi/xmpconsts.h>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Host.h"
#include "IMetaDataAccess.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "document/DocumentMetadata.h"
#include "xmpnesting/XMPNesting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static sim::Host host(sim::HostOptions{});
    static sim::Document& document = []() -> sim::Document& {
        sim::LayoutData layout;
        layout.metadata.properties.push_back({NS_DC, "title", "lang-alt", {"Kept"}});
        return host.GetSession().OpenDocument(layout);
    }();
    const std::string before = document.Metadata().Serialize();
    InterfacePtr<IMetaDataAccess> metadata(&document.DocumentBoss(), UseDefaultIID());
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreatePointerStreamRead(reinterpret_cast<const char*>(data), size));
    const bool loaded = metadata->LoadFromStream(stream.get(), -1);
    const std::string after = document.Metadata().Serialize();
    if (!loaded && after != before) std::abort();      // a refused load changed it
    if (!PacketNestsWithinLimit(after)) std::abort();  // a load let in a deep packet
    document.Metadata().Replace(before);
    return 0;
}
