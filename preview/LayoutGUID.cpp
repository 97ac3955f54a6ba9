#include "preview/LayoutGUID.h"

#include <limits>
#include <string>

#include "preview/TextConversion.h"
#include "xmpnesting/XMPNesting.h"

uint8 XMPToolkitReady = 0;
SXMPMeta* ImageXMPMeta = nullptr;
TXMPFiles<std::string>* ImageXMPFiles = nullptr;

namespace {

struct GUIDMarkers {
    const char* start;
    const char* end;
};

// Tried in this order; the first that gives a non-empty text wins.
constexpr GUIDMarkers kGUIDMarkers[] = {
    {"<KAV5_Layout_Tag:guid>", "</KAV5_Layout_Tag:guid>"},
    {"<mtKAV5:metatag.guid>", "</mtKAV5:metatag.guid>"},
    {"mtKAV5:metatag.guid=\"", "\""},
};

// An initialisation that raises counts as one that answered false.
template <class Initialize>
bool Initialized(Initialize initialize) {
    try {
        return initialize();
    } catch (...) {
        return false;
    }
}

void ReleaseToolkit() {
    if (!XMPToolkitReady) return;
    XMPToolkitReady = 0;
    delete ImageXMPMeta;
    delete ImageXMPFiles;
    TXMPFiles<std::string>::Terminate();
    SXMPMeta::Terminate();
    ImageXMPMeta = nullptr;
    ImageXMPFiles = nullptr;
}

// The handlers of these formats find their file's packet only when it is asked for, and parse it
// then: such files are read by packet scanning, whose packets are measured before it parses them.
bool ParsesPacketWhenAsked(XMP_FileFormat format) {
    return format == kXMP_MPEG4File || format == kXMP_MOVFile || format == kXMP_FLVFile;
}

// Text that holds markup (a struct or an array under the marker, or a marker without its end)
// is no GUID: put into the record, it would break the record's XML.
std::string FindGUID(const std::string& packet) {
    for (const GUIDMarkers& markers : kGUIDMarkers) {
        std::string guid = ExtractBetween(packet, markers.start, markers.end);
        if (!guid.empty() && guid.find('<') == std::string::npos) return guid;
    }
    return std::string();
}

}  // namespace

PMString WriteImageGUIDElement(const CollectedImage& image) {
    std::string element = "<KAV5_Layout_GUID></KAV5_Layout_GUID>\n";
    if (!Initialized([] { return SXMPMeta::Initialize(); })) {
        SXMPMeta::Terminate();
    } else if (!Initialized([] { return TXMPFiles<std::string>::Initialize(0); })) {
        TXMPFiles<std::string>::Terminate();
        SXMPMeta::Terminate();
    } else {
        try {
            XMPToolkitReady = 1;
            ImageXMPMeta = new SXMPMeta;
            ImageXMPFiles = new TXMPFiles<std::string>;
            std::string path;
            ConvertPMStringToUTF8(image.linkPath, path);
            std::string packet;
            ReadXMPPacket(path.c_str(), kXMPFiles_OpenForRead | kXMPFiles_OpenOnlyXMP, packet);
            element = "<KAV5_Layout_GUID>" + FindGUID(packet) + "</KAV5_Layout_GUID>\n";
        } catch (...) {
            // Whatever failed while reading, the image gets the empty element.
        }
        ReleaseToolkit();
    }
    PMString line;
    ConvertUTF8ToPMString(element, line);
    return line;
}

void ReadXMPPacket(const char* path, XMP_OptionBits options, std::string& packet) {
    // Packet scanning parses every packet it finds while it opens the file, so the file's packets
    // are measured before it does.
    const bool opened =
        !ParsesPacketWhenAsked(TXMPFiles<std::string>::CheckFileFormat(path)) &&
        ImageXMPFiles->OpenFile(path, kXMP_UnknownFile, options | kXMPFiles_OpenUseSmartHandler);
    if (!opened && !(FilePacketsNestWithinLimit(path) &&
                     ImageXMPFiles->OpenFile(path, kXMP_UnknownFile,
                                             options | kXMPFiles_OpenUsePacketScanning))) {
        return;
    }
    // The toolkit parses only the packet measured here: one nested deeper counts as no XMP.
    std::string raw;
    if (!ImageXMPFiles->GetXMP(nullptr, &raw, nullptr) || !PacketNestsWithinLimit(raw) ||
        raw.size() > std::numeric_limits<XMP_StringLen>::max()) {
        return;
    }
    ImageXMPMeta->ParseFromBuffer(raw.data(), static_cast<XMP_StringLen>(raw.size()));
    std::string serialized;
    ImageXMPMeta->SerializeToBuffer(&serialized, 0, 0, "", "", 0);
    packet = serialized;
}

std::string ExtractBetween(const std::string& text, const char* startMarker,
                           const char* endMarker) {
    const std::string::size_type start = text.find(startMarker);
    if (start == std::string::npos) return std::string();
    const std::string::size_type begin = start + std::char_traits<char>::length(startMarker);
    const std::string::size_type end = text.find(endMarker, begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}
