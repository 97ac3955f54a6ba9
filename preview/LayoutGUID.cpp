#include "preview/LayoutGUID.h"

#include <string>

#include <unistd.h>

#include "preview/TextConversion.h"
#include "xmpnesting/JPEGExtendedXMP.h"
#include "xmpnesting/MovieXMPBoxes.h"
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

// The MPEG handler reads and parses the packet of the file's sidecar, FILE.xmp beside FILE.mpg, as
// it opens the file.
bool SidecarNestsWithinLimit(const char* path) {
    const std::string file(path);
    const std::string::size_type dot = file.rfind('.');
    if (dot == std::string::npos || file.find('/', dot) != std::string::npos) return true;
    const std::string sidecar = file.substr(0, dot) + ".xmp";
    return access(sidecar.c_str(), F_OK) != 0 || FileNestsWithinLimit(sidecar.c_str());
}

// Packet scanning reads the files the format's handler is not given: FLV movies, whose handler
// parses its packet as soon as it is asked for, and where that stands is not looked for here; and
// JPEGs with an extension claiming a full length beyond what it carries, a length the handler
// would set aside in memory as it opens the file.
bool HandlerMayOpen(XMP_FileFormat format, const JPEGExtendedXMP& extensions) {
    return format != kXMP_FLVFile && extensions.claimsNoMoreThanCarried;
}

// What the handler that opened the file will parse, measured before it does. The movie handlers
// parse their packet as soon as it is asked for, so their boxes are measured instead of it; the
// JPEG handler joins the extended XMP to its packet when it parses it.
bool HandlerPacketNestsWithinLimit(const char* path, XMP_FileFormat format,
                                   const JPEGExtendedXMP& extensions) {
    if (format == kXMP_MPEG4File || format == kXMP_MOVFile) {
        return MovieXMPBoxesNestWithinLimit(path);
    }
    std::string raw;
    if (ImageXMPFiles->GetXMP(nullptr, &raw) && !PacketNestsWithinLimit(raw)) return false;
    return extensions.nestsWithinLimit;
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
    const XMP_FileFormat format = TXMPFiles<std::string>::CheckFileFormat(path);
    if (format == kXMP_MPEGFile && !SidecarNestsWithinLimit(path)) return;
    // Only a JPEG carries extensions; any other file has none to claim or nest too much.
    const JPEGExtendedXMP extensions =
        format == kXMP_JPEGFile ? ExamineJPEGExtendedXMP(path) : JPEGExtendedXMP{true, true};
    const bool opened =
        HandlerMayOpen(format, extensions) &&
        ImageXMPFiles->OpenFile(path, kXMP_UnknownFile, options | kXMPFiles_OpenUseSmartHandler);
    if (opened) {
        if (!HandlerPacketNestsWithinLimit(path, format, extensions)) return;
    } else if (!FilePacketsNestWithinLimit(path) ||
               !ImageXMPFiles->OpenFile(path, kXMP_UnknownFile,
                                        options | kXMPFiles_OpenUsePacketScanning)) {
        // Packet scanning parses every packet it finds while it opens the file, so the file's
        // packets are measured before it does.
        return;
    }
    if (!ImageXMPFiles->GetXMP(ImageXMPMeta)) return;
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
