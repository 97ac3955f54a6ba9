#pragma once
// The XMP toolkit (XMPCore and XMPFiles) under its own class, type and option names, so the
// code that reads placed files' XMP reads as it would against the toolkit itself.
#include <cstdint>
#include <string>

using XMP_Int32 = std::int32_t;
using XMP_Index = std::int32_t;
using XMP_StringLen = std::uint32_t;
using XMP_OptionBits = std::uint32_t;
using XMP_FileFormat = std::uint32_t;
using XMP_StringPtr = const char*;

inline constexpr XMP_OptionBits kXMPFiles_OpenForRead = 0x01;
inline constexpr XMP_OptionBits kXMPFiles_OpenOnlyXMP = 0x04;
inline constexpr XMP_OptionBits kXMPFiles_OpenUseSmartHandler = 0x20;
inline constexpr XMP_OptionBits kXMPFiles_OpenUsePacketScanning = 0x40;
// A format the caller does not name: the toolkit finds it out.
inline constexpr XMP_FileFormat kXMP_UnknownFile = 0x20202020;
inline constexpr XMP_FileFormat kXMP_JPEGFile = 0x4A504547;   // 'JPEG'
inline constexpr XMP_FileFormat kXMP_MPEGFile = 0x4D504547;   // 'MPEG'
inline constexpr XMP_FileFormat kXMP_MPEG4File = 0x4D503420;  // 'MP4 '
inline constexpr XMP_FileFormat kXMP_MOVFile = 0x4D4F5620;    // 'MOV '
inline constexpr XMP_FileFormat kXMP_FLVFile = 0x464C5620;    // 'FLV '

// What a toolkit call that reports an error raises.
class XMP_Error {
public:
    XMP_Error(XMP_Int32 id, XMP_StringPtr message) : id_(id), message_(message) {}
    XMP_Int32 GetID() const { return id_; }
    XMP_StringPtr GetErrMsg() const { return message_; }

private:
    XMP_Int32 id_;
    XMP_StringPtr message_;
};

struct _Xmp;
struct _XmpFile;
struct XMP_PacketInfo;

// One XMP metadata tree.
class SXMPMeta {
public:
    // Every successful or failed Initialize is matched by one Terminate.
    static bool Initialize();
    static void Terminate();

    SXMPMeta();
    ~SXMPMeta();
    SXMPMeta(const SXMPMeta&) = delete;
    SXMPMeta& operator=(const SXMPMeta&) = delete;

    // Empty newline and indent texts stand for the toolkit's defaults.
    void SerializeToBuffer(std::string* rdfString, XMP_OptionBits options = 0,
                           XMP_StringLen padding = 0, XMP_StringPtr newline = "",
                           XMP_StringPtr indent = "", XMP_Index baseIndent = 0) const;

private:
    template <class tStringObj>
    friend class TXMPFiles;
    _Xmp* xmp_;
};

// A file handler; the file it opened stays open until the handler is destroyed.
template <class tStringObj>
class TXMPFiles {
public:
    static bool Initialize(XMP_OptionBits options = 0);
    static void Terminate();
    // The format whose handler would open the file, found as OpenFile finds it; kXMP_UnknownFile
    // for none.
    static XMP_FileFormat CheckFileFormat(XMP_StringPtr filePath);

    TXMPFiles();
    ~TXMPFiles();
    TXMPFiles(const TXMPFiles&) = delete;
    TXMPFiles& operator=(const TXMPFiles&) = delete;

    bool OpenFile(XMP_StringPtr filePath, XMP_FileFormat format = kXMP_UnknownFile,
                  XMP_OptionBits openFlags = 0);
    // Gives the file's packet as its handler read it, unparsed where the handler has not parsed it
    // yet, then the metadata the handler parses from it; false when the file has none. This
    // adapter does not offer the packet information (it must be null), and one of the others
    // must be asked for.
    bool GetXMP(SXMPMeta* xmpObj = nullptr, tStringObj* xmpPacket = nullptr,
                XMP_PacketInfo* packetInfo = nullptr);

private:
    _XmpFile* file_;
};

extern template class TXMPFiles<std::string>;
