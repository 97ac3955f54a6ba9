#pragma once
#include "IPMUnknown.h"

enum class StreamState : int32 { kGood = 0, kEnd = 1, kBad = 2 };

// A counted host stream. Integers travel big-endian. A read past the end leaves the value 0
// and the stream at kEnd; a write that does not fit writes what fits and leaves it kBad.
class HOSTSDK_API IPMStream : public IPMUnknown {
public:
    virtual bool IsReading() const = 0;
    virtual bool IsWriting() const = 0;
    virtual void XferInt32(int32& value) = 0;
    virtual void XferInt16(int16& value) = 0;
    // Reads or writes up to count bytes; gives how many moved.
    virtual uint32 XferByte(uchar* bytes, uint32 count) = 0;
    // mode 0: from the start, 1: from the position, 2: from the end. Gives the new position.
    virtual int64 Seek(int64 offset, int32 mode) = 0;
    virtual void Flush() = 0;
    virtual StreamState GetStreamState() const = 0;
};
