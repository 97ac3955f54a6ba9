#include "K2Memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "FaultInjection.h"
#include "K2MemoryUsage.h"

namespace {
std::atomic<long> blocksInUse{0};

void* AllocateOrThrow(const char* operation, std::size_t bytes) {
    if (hostsdk::HostCallFails(operation)) throw std::bad_alloc();
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) throw std::bad_alloc();
    ++blocksInUse;
    return block;
}

void FreeBlock(void* block) {
    if (!block) return;
    --blocksInUse;
    std::free(block);
}
}  // namespace

long hostsdk::K2BlocksInUse() { return blocksInUse.load(); }

void* K2Memory::Allocate(std::size_t bytes) { return AllocateOrThrow("K2Memory::Allocate", bytes); }
void K2Memory::Free(void* block) { FreeBlock(block); }
void* K2Memory::RTLCompatibleNewArrayDelegate(std::size_t bytes) {
    return AllocateOrThrow("K2Memory::RTLCompatibleNewArrayDelegate", bytes);
}
void K2Memory::RTLCompatibleDeleteArrayDelegate(void* block) { FreeBlock(block); }
