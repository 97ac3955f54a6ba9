#include "preview/XMPToolkit.h"

#include <exempi/xmp.h>
#include <exempi/xmperrors.h>

namespace {

// Raises the error the toolkit recorded for the call that just failed, if it recorded one.
void ThrowRecordedError(XMP_StringPtr operation) {
    const int code = xmp_get_error();
    if (code != 0) throw XMP_Error(code, operation);
}

struct StringHolder {
    XmpStringPtr text = xmp_string_new();
    ~StringHolder() { xmp_string_free(text); }
};

}  // namespace

// The library initialises and terminates both parts together, counting the calls; each part's
// Initialize and Terminate take one count of their own.
bool SXMPMeta::Initialize() { return xmp_init(); }
void SXMPMeta::Terminate() { xmp_terminate(); }

SXMPMeta::SXMPMeta() : xmp_(xmp_new_empty()) {
    if (!xmp_) throw XMP_Error(xmp_get_error(), "SXMPMeta");
}

SXMPMeta::~SXMPMeta() { xmp_free(xmp_); }

void SXMPMeta::ParseFromBuffer(XMP_StringPtr buffer, XMP_StringLen bufferSize) {
    // Making a new object from text parses without asking for x:xmpmeta, as the toolkit does.
    _Xmp* parsed = xmp_new(buffer, bufferSize);
    if (!parsed) throw XMP_Error(xmp_get_error(), "SXMPMeta::ParseFromBuffer");
    xmp_free(xmp_);
    xmp_ = parsed;
}

void SXMPMeta::SerializeToBuffer(std::string* rdfString, XMP_OptionBits options,
                                 XMP_StringLen padding, XMP_StringPtr newline, XMP_StringPtr indent,
                                 XMP_Index baseIndent) const {
    StringHolder buffer;
    if (!xmp_serialize_and_format(xmp_, buffer.text, options, padding, newline, indent,
                                  baseIndent)) {
        throw XMP_Error(xmp_get_error(), "SXMPMeta::SerializeToBuffer");
    }
    rdfString->assign(xmp_string_cstr(buffer.text), xmp_string_len(buffer.text));
}

template <class tStringObj>
bool TXMPFiles<tStringObj>::Initialize(XMP_OptionBits) {
    return xmp_init();
}

template <class tStringObj>
void TXMPFiles<tStringObj>::Terminate() {
    xmp_terminate();
}

template <class tStringObj>
XMP_FileFormat TXMPFiles<tStringObj>::CheckFileFormat(XMP_StringPtr filePath) {
    return xmp_files_check_file_format(filePath);
}

template <class tStringObj>
TXMPFiles<tStringObj>::TXMPFiles() : file_(xmp_files_new()) {
    if (!file_) throw XMP_Error(xmp_get_error(), "TXMPFiles");
}

template <class tStringObj>
TXMPFiles<tStringObj>::~TXMPFiles() {
    xmp_files_free(file_);
}

template <class tStringObj>
bool TXMPFiles<tStringObj>::OpenFile(XMP_StringPtr filePath, XMP_FileFormat,
                                     XMP_OptionBits openFlags) {
    // The library always lets the toolkit find out the format.
    if (xmp_files_open(file_, filePath, static_cast<XmpOpenFileOptions>(openFlags))) return true;
    ThrowRecordedError("TXMPFiles::OpenFile");
    return false;
}

template <class tStringObj>
bool TXMPFiles<tStringObj>::GetXMP(SXMPMeta* xmpObj, tStringObj* xmpPacket,
                                   XMP_PacketInfo* packetInfo) {
    if (xmpObj || packetInfo || !xmpPacket) {
        throw XMP_Error(XMPErr_BadParam, "TXMPFiles::GetXMP gives the raw packet alone");
    }
    // Asked for the packet alone, the library hands over what the handler read on opening,
    // without parsing it.
    StringHolder packet;
    if (!xmp_files_get_xmp_xmpstring(file_, packet.text, nullptr)) {
        ThrowRecordedError("TXMPFiles::GetXMP");
        return false;
    }
    xmpPacket->assign(xmp_string_cstr(packet.text), xmp_string_len(packet.text));
    return true;
}

template class TXMPFiles<std::string>;
