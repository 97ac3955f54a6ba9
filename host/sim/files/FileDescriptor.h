#pragma once
// One open file descriptor, closed when its owner goes.
#include <unistd.h>

#include <utility>

namespace sim {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)) {}

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    // Closes now, so that the caller sees the error a close can report; 0 or errno.
    int Close() {
        const int closed = std::exchange(descriptor_, -1);
        return closed >= 0 && ::close(closed) != 0 ? errno : 0;
    }

private:
    int descriptor_;
};

}  // namespace sim
