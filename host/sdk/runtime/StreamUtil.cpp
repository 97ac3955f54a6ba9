/*
 * Gives the plug-in streams over a block of memory it owns. Each PointerStream starts with one
 * reference for its creator, is deleted by the Release that drops the count to zero, and is
 * registered as a CountedObject so tests see streams left unreleased. Integers move big-endian
 * through XferByte, which never passes the block's length.
 */
#include "StreamUtil.h"

#include <algorithm>
#include <cstring>

#include "CountedObject.h"
#include "FaultInjection.h"

namespace {

// A stream over a caller's block that never reads or writes outside it.
class PointerStream final : public IPMStream, public hostsdk::CountedObject {
public:
    PointerStream(char* writable, const char* readable, uint64 length, bool writing)
        : CountedObject("pointer stream"),
          writable_(writable),
          readable_(readable),
          length_(length),
          writing_(writing) {
        AddReference();
    }

    IPMUnknown* QueryInterface(PMIID) override { return nullptr; }
    void AddRef() override { AddReference(); }
    void Release() override {
        if (DropReference() == 0) delete this;
    }

    bool IsReading() const override { return !writing_; }
    bool IsWriting() const override { return writing_; }

    void XferInt32(int32& value) override {
        uchar bytes[4];
        if (writing_) {
            uint32 v = static_cast<uint32>(value);
            // 0x01020304 goes out as the bytes 01 02 03 04.
            for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uchar>(v >> (24 - 8 * i));
            XferByte(bytes, 4);
        } else if (XferByte(bytes, 4) == 4) {
            value = static_cast<int32>((uint32(bytes[0]) << 24) | (uint32(bytes[1]) << 16) |
                                       (uint32(bytes[2]) << 8) | uint32(bytes[3]));
        } else {
            // A short read yields 0, though the bytes it did get are still consumed.
            value = 0;
        }
    }

    void XferInt16(int16& value) override {
        uchar bytes[2];
        if (writing_) {
            uint16 v = static_cast<uint16>(value);
            bytes[0] = static_cast<uchar>(v >> 8);
            bytes[1] = static_cast<uchar>(v);
            XferByte(bytes, 2);
        } else if (XferByte(bytes, 2) == 2) {
            value = static_cast<int16>((uint16(bytes[0]) << 8) | uint16(bytes[1]));
        } else {
            value = 0;
        }
    }

    uint32 XferByte(uchar* bytes, uint32 count) override {
        // Once a transfer has fallen short, the stream moves nothing more.
        if (state_ != StreamState::kGood) return 0;
        // position_ never passes length_, since both this method and Seek keep it inside, so room
        // cannot wrap.
        uint64 room = length_ - position_;
        uint32 moved = static_cast<uint32>(std::min<uint64>(count, room));
        if (moved) {
            if (writing_) {
                std::memcpy(writable_ + position_, bytes, moved);
            } else {
                std::memcpy(bytes, readable_ + position_, moved);
            }
        }
        position_ += moved;
        written_ = std::max(written_, position_);
        // Reading 6 bytes as two int32s, the second moves 2 of 4 and the stream turns kEnd; a
        // write that runs out of room turns kBad.
        if (moved < count) state_ = writing_ ? StreamState::kBad : StreamState::kEnd;
        return moved;
    }

    int64 Seek(int64 offset, int32 mode) override {
        int64 base = mode == 0   ? 0
                     : mode == 1 ? static_cast<int64>(position_)
                                 : static_cast<int64>(End());
        // Mode 0 counts from the start, 1 from the position, any other from End. With length 10
        // and 4 bytes written, Seek(-1, 2) lands at 3 and Seek(20, 0) at 10. Seeking leaves the
        // state as it was.
        int64 target = std::clamp<int64>(base + offset, 0, static_cast<int64>(length_));
        position_ = static_cast<uint64>(target);
        return target;
    }

    void Flush() override {}
    StreamState GetStreamState() const override { return state_; }

private:
    // A write stream ends where its writing ended; a read stream at the end of its block.
    uint64 End() const { return writing_ ? written_ : length_; }

    char* writable_;
    const char* readable_;
    uint64 length_;
    bool writing_;
    uint64 position_ = 0;
    uint64 written_ = 0;
    StreamState state_ = StreamState::kGood;
};

}  // namespace

IPMStream* StreamUtil::CreatePointerStreamWrite(char* buffer, uint64 length) {
    if (hostsdk::HostCallFails("StreamUtil::CreatePointerStreamWrite")) return nullptr;
    // A null buffer gets length 0, so any transfer of one byte or more ends the stream without
    // touching memory.
    return new PointerStream(buffer, buffer, buffer ? length : 0, true);
}

IPMStream* StreamUtil::CreatePointerStreamRead(const char* buffer, uint64 length) {
    if (hostsdk::HostCallFails("StreamUtil::CreatePointerStreamRead")) return nullptr;
    return new PointerStream(nullptr, buffer, buffer ? length : 0, false);
}
