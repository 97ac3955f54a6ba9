/*
 * Routes plug-in memory through the host's allocator. K2Allocated gives a class a new/delete pair
 * backed by Allocate and Free. K2Array owns one block from the array delegates and gives it back
 * when it is destroyed or move-assigned. A block must go back through the function that matches
 * the one that made it.
 */
#pragma once
#include <cstddef>

#include "HostTypes.h"

// The host's allocator. A failure throws std::bad_alloc.
namespace K2Memory {
HOSTSDK_API void* Allocate(std::size_t bytes);
HOSTSDK_API void Free(void* block);
HOSTSDK_API void* RTLCompatibleNewArrayDelegate(std::size_t bytes);
HOSTSDK_API void RTLCompatibleDeleteArrayDelegate(void* block);
}  // namespace K2Memory

// Base for plug-in classes whose objects come from the host's allocator.
struct K2Allocated {
    static void* operator new(std::size_t bytes) { return K2Memory::Allocate(bytes); }
    static void operator delete(void* block) { K2Memory::Free(block); }
};

// Owns an array from the host's array allocator.
template <class T>
class K2Array {
public:
    K2Array() = default;
    // Only raw storage of count * sizeof(T) bytes is taken and no T constructor runs; for example,
    // K2Array<int32>(4) asks for 16 bytes.
    explicit K2Array(std::size_t count)
        : data_(static_cast<T*>(K2Memory::RTLCompatibleNewArrayDelegate(count * sizeof(T)))),
          count_(count) {}
    K2Array(const K2Array&) = delete;
    K2Array& operator=(const K2Array&) = delete;
    // The source is left null with size 0, so its destructor frees nothing the new owner holds.
    K2Array(K2Array&& other) noexcept : data_(other.data_), count_(other.count_) {
        other.data_ = nullptr;
        other.count_ = 0;
    }
    K2Array& operator=(K2Array&& other) noexcept {
        // The self-check keeps a self-move from freeing the very block it would then keep.
        if (this != &other) {
            K2Memory::RTLCompatibleDeleteArrayDelegate(data_);
            data_ = other.data_;
            count_ = other.count_;
            other.data_ = nullptr;
            other.count_ = 0;
        }
        return *this;
    }
    ~K2Array() { K2Memory::RTLCompatibleDeleteArrayDelegate(data_); }

    T* get() const { return data_; }
    std::size_t size() const { return count_; }
    // There is no bounds check, so i must be below size().
    T& operator[](std::size_t i) const { return data_[i]; }

private:
    T* data_ = nullptr;
    std::size_t count_ = 0;
};
