#pragma once
// A counted stream over a growable byte vector, for the host's own files.
#include <vector>

#include "CountedObject.h"
#include "IPMStream.h"

namespace sim {

class MemoryStream final : public IPMStream, public hostsdk::CountedObject {
public:
    // Creates a stream holding one reference for the caller.
    static MemoryStream* ForWriting();
    static MemoryStream* ForReading(std::vector<uchar> bytes);

    IPMUnknown* QueryInterface(PMIID) override { return nullptr; }
    void AddRef() override { AddReference(); }
    void Release() override;

    bool IsReading() const override { return !writing_; }
    bool IsWriting() const override { return writing_; }
    void XferInt32(int32& value) override;
    void XferInt16(int16& value) override;
    uint32 XferByte(uchar* bytes, uint32 count) override;
    int64 Seek(int64 offset, int32 mode) override;
    void Flush() override {}
    StreamState GetStreamState() const override { return state_; }

    const std::vector<uchar>& Bytes() const { return bytes_; }

private:
    MemoryStream(std::vector<uchar> bytes, bool writing);
    std::vector<uchar> bytes_;
    bool writing_;
    size_t position_ = 0;
    StreamState state_ = StreamState::kGood;
};

}  // namespace sim
