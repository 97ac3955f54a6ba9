/*
 * An in-memory IPMStream. Integers are serialized big-endian through XferByte, which grows the
 * vector when writing and stops at its end when reading. The stream starts with one reference for
 * its creator and deletes itself when the last one is released. Once a stream has failed or
 * reached its end, it stays in that state: no call resets it, so every later transfer moves
 * nothing and integer reads give zero.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "FaultInjection.h"

namespace sim {

MemoryStream::MemoryStream(std::vector<uchar> bytes, bool writing)
    : CountedObject("memory stream"), bytes_(std::move(bytes)), writing_(writing) {
    // This is the caller's reference that ForWriting and ForReading hand out; the matching Release
    // deletes the stream.
    AddReference();
}

MemoryStream* MemoryStream::ForWriting() { return new MemoryStream({}, true); }
MemoryStream* MemoryStream::ForReading(std::vector<uchar> bytes) {
    return new MemoryStream(std::move(bytes), false);
}

void MemoryStream::Release() {
    if (DropReference() == 0) delete this;
}

void MemoryStream::XferInt32(int32& value) {
    uchar b[4];
    if (writing_) {
        uint32 v = static_cast<uint32>(value);
        // The most significant byte comes first, so 0x01020304 is written as the bytes 01 02 03
        // 04.
        for (int i = 0; i < 4; ++i) b[i] = static_cast<uchar>(v >> (24 - 8 * i));
        XferByte(b, 4);
    } else {
        // A short read yields 0 rather than a number built from partial bytes.
        value = XferByte(b, 4) == 4
                    ? static_cast<int32>((uint32(b[0]) << 24) | (uint32(b[1]) << 16) |
                                         (uint32(b[2]) << 8) | uint32(b[3]))
                    : 0;
    }
}

void MemoryStream::XferInt16(int16& value) {
    uchar b[2];
    if (writing_) {
        uint16 v = static_cast<uint16>(value);
        b[0] = static_cast<uchar>(v >> 8);
        b[1] = static_cast<uchar>(v);
        XferByte(b, 2);
    } else {
        value = XferByte(b, 2) == 2 ? static_cast<int16>((uint16(b[0]) << 8) | uint16(b[1])) : 0;
    }
}

uint32 MemoryStream::XferByte(uchar* bytes, uint32 count) {
    if (state_ != StreamState::kGood) return 0;
    // Every transfer, of integers too, passes here: one place where a test makes it fail.
    if (hostsdk::HostCallFails("IPMStream::XferByte")) {
        state_ = StreamState::kBad;
        return 0;
    }
    if (writing_) {
        // After a Seek back, a write overwrites in place and grows the vector only by the part
        // beyond its size.
        if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
        std::memcpy(bytes_.data() + position_, bytes, count);
        position_ += count;
        return count;
    }
    // For example, reading 4 bytes with 2 left copies those 2, moves to the end and marks the
    // stream kEnd.
    uint32 moved = static_cast<uint32>(std::min<size_t>(count, bytes_.size() - position_));
    if (moved) std::memcpy(bytes, bytes_.data() + position_, moved);
    position_ += moved;
    if (moved < count) state_ = StreamState::kEnd;
    return moved;
}

int64 MemoryStream::Seek(int64 offset, int32 mode) {
    // Mode 0 counts from the start, mode 1 from the current position, and any other value from the
    // end. The result is clamped to 0..size, so seeking past the end never extends the stream.
    int64 base = mode == 0   ? 0
                 : mode == 1 ? static_cast<int64>(position_)
                             : static_cast<int64>(bytes_.size());
    position_ =
        static_cast<size_t>(std::clamp<int64>(base + offset, 0, static_cast<int64>(bytes_.size())));
    return static_cast<int64>(position_);
}

}  // namespace sim
