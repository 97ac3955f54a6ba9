/*
 * Serves host allocations from malloc and turns both an injected fault and an exhausted heap into
 * std::bad_alloc; frees are never fault-checked.
 */
#include "K2Memory.h"

#include <cstdlib>
#include <new>

#include "FaultInjection.h"

namespace {
void* AllocateOrThrow(const char* operation, std::size_t bytes) {
    if (hostsdk::HostCallFails(operation)) throw std::bad_alloc();
    // Zero bytes asks for one, so a successful zero-size request still yields a distinct block to
    // free.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) throw std::bad_alloc();
    return block;
}
}  // namespace

void* K2Memory::Allocate(std::size_t bytes) { return AllocateOrThrow("K2Memory::Allocate", bytes); }
void K2Memory::Free(void* block) { std::free(block); }
void* K2Memory::RTLCompatibleNewArrayDelegate(std::size_t bytes) {
    return AllocateOrThrow("K2Memory::RTLCompatibleNewArrayDelegate", bytes);
}
void K2Memory::RTLCompatibleDeleteArrayDelegate(void* block) { std::free(block); }
