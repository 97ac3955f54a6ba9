// Any bytes offered as saved metadata: the document either loads a complete save or keeps its
// metadata as it was, and never holds metadata nested deeper than the host takes back. What it
// loaded is saved again and loads back the same; a packet within the loader's limit is always
// saved, however much deeper the XMP toolkit writes it.
#include <exempi/xmpconsts.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Host.h"
#include "IMetaDataAccess.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "document/DocumentMetadata.h"
#include "xmpnesting/XMPNesting.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// The packet of a complete save: after the 8-byte mark, a 32-bit length, high byte first.
std::string_view SavedPacket(const uint8_t* data, size_t size) {
    constexpr size_t kLengthAt = 8, kPacketAt = 12;
    if (size < kPacketAt) return {};
    uint32_t length = 0;
    for (size_t i = kLengthAt; i < kPacketAt; ++i) length = length << 8 | data[i];
    return std::string_view(reinterpret_cast<const char*>(data) + kPacketAt,
                            std::min<size_t>(length, size - kPacketAt));
}

}  // namespace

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
    if (!loaded) {
        Check(after == before);  // a refused load changed it
        return 0;
    }
    const std::string_view packet = SavedPacket(data, size);
    Check(PacketNestsWithinLimit(packet, sim::kSavedXMPNestingLimit));  // a deep packet let in

    std::vector<char> saved(after.size() + 16);
    InterfacePtr<IPMStream> out(StreamUtil::CreatePointerStreamWrite(saved.data(), saved.size()));
    int32 option1 = 1, option2 = 1, option3 = 1, option4 = 0;
    if (metadata->SaveToStream(out.get(), option1, option2, option3, option4)) {
        document.Metadata().Replace(before);
        InterfacePtr<IPMStream> in(StreamUtil::CreatePointerStreamRead(saved.data(), saved.size()));
        Check(metadata->LoadFromStream(in.get(), -1));  // the host refused its own save
        Check(document.Metadata().Serialize() == after);
    } else {
        // A save refused of what the loader's limit lets in could not be set aside.
        Check(after.empty() || !PacketNestsWithinLimit(packet));
    }
    document.Metadata().Replace(before);
    return 0;
}
