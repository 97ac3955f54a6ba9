/*
 * Adapts the host's memory routines into a standard allocator, so std::vector and std::map take
 * their storage from K2Memory; each alias binds that allocator to its container's element type.
 */
#pragma once
// Standard containers whose storage comes from the host's allocator.
#include <map>
#include <vector>

#include "K2Memory.h"

template <class T>
struct K2Allocator {
    using value_type = T;
    K2Allocator() = default;
    template <class U>
    K2Allocator(const K2Allocator<U>&) {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(K2Memory::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t) { K2Memory::Free(block); }
    template <class U>
    bool operator==(const K2Allocator<U>&) const {
        // Every instance compares equal, so storage from one allocator may be freed through any
        // other.
        return true;
    }
};

template <class T>
using K2Vector = std::vector<T, K2Allocator<T>>;

template <class Key, class T>
using K2Map = std::map<Key, T, std::less<Key>, K2Allocator<std::pair<const Key, T>>>;
