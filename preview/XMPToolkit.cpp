/*
 * Wraps the exempi C library behind the toolkit's class interface: SXMPMeta owns one _Xmp tree and
 * TXMPFiles owns one _XmpFile handle, and each destructor frees what its constructor obtained.
 * Failed library calls become XMP_Error objects carrying the library's last error code and the
 * name of the operation. Strings the library returns are held in a StringHolder and copied into
 * std::string before it is freed. Initialize and Terminate on both classes call the same xmp_init
 * and xmp_terminate.
 */
#include "preview/XMPToolkit.h"

#include <exempi/xmp.h>
#include <exempi/xmperrors.h>

namespace {

// Raises the error the toolkit recorded for the call that just failed, if it recorded one.
void ThrowRecordedError(XMP_StringPtr operation) {
    // A zero code means the library recorded nothing, so this returns normally and the caller
    // reports the failure through its false result.
    const int code = xmp_get_error();
    if (code != 0) throw XMP_Error(code, operation);
}

// The destructor frees the library string on every exit path, including the throws in
// SerializeToBuffer and GetXMP.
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
    // A null tree is never kept, so the destructor and the other methods can use xmp_ without
    // checking it.
    if (!xmp_) throw XMP_Error(xmp_get_error(), "SXMPMeta");
}

SXMPMeta::~SXMPMeta() { xmp_free(xmp_); }

void SXMPMeta::SerializeToBuffer(std::string* rdfString, XMP_OptionBits options,
                                 XMP_StringLen padding, XMP_StringPtr newline, XMP_StringPtr indent,
                                 XMP_Index baseIndent) const {
    StringHolder buffer;
    if (!xmp_serialize_and_format(xmp_, buffer.text, options, padding, newline, indent,
                                  baseIndent)) {
        throw XMP_Error(xmp_get_error(), "SXMPMeta::SerializeToBuffer");
    }
    // The length reported by the library is passed, so the copy takes exactly that many bytes
    // rather than stopping at a zero byte.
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
    // The format argument is ignored. When no error was recorded, control falls through to the
    // false return.
    ThrowRecordedError("TXMPFiles::OpenFile");
    return false;
}

template <class tStringObj>
bool TXMPFiles<tStringObj>::GetXMP(SXMPMeta* xmpObj, tStringObj* xmpPacket,
                                   XMP_PacketInfo* packetInfo) {
    // Rejects any non-null packetInfo, and a call that asks for neither the tree nor the packet.
    if (packetInfo || !(xmpObj || xmpPacket)) {
        throw XMP_Error(XMPErr_BadParam, "TXMPFiles::GetXMP gives the packet or the metadata");
    }
    if (xmpPacket) {
        StringHolder packet;
        // The packet is read first, so when this fails xmpObj has not been touched.
        if (!xmp_files_get_xmp_xmpstring(file_, packet.text, nullptr)) {
            ThrowRecordedError("TXMPFiles::GetXMP");
            return false;
        }
        xmpPacket->assign(xmp_string_cstr(packet.text), xmp_string_len(packet.text));
    }
    // Reads into the tree that xmpObj owns, through the friend access to its xmp_ member.
    if (xmpObj && !xmp_files_get_xmp(file_, xmpObj->xmp_)) {
        ThrowRecordedError("TXMPFiles::GetXMP");
        return false;
    }
    return true;
}

// The member templates are defined only here, so this instantiation is what other files link
// against through the extern template declaration.
template class TXMPFiles<std::string>;
