/*
 * Keeps the registry of snippet runnables as a growable array of name and runnable entries, built
 * in raw memory from the host allocator and filled with placement new. Entries are destroyed by
 * hand before the array is freed. Teardown empties the registry, deletes the single manager and
 * then the log.
 */
#include "SnipRunManager.h"

#include <new>

#include "SnipRunLog.h"
#include "SnpRunnable.h"

namespace {
constexpr int32 kFirstCapacity = 8;
}

SnipRunManager* SnipRunManager::Instance() {
    if (!TheSnipRunManager) TheSnipRunManager = new SnipRunManager();
    return TheSnipRunManager;
}

SnipRunManager::~SnipRunManager() {
    DestroyEntries();
    K2Memory::RTLCompatibleDeleteArrayDelegate(fEntries);
}

void SnipRunManager::DestroyEntries() {
    // The entries were made with placement new, so each destructor is called explicitly before the
    // memory goes back.
    for (int32 i = 0; i < fCount; ++i) fEntries[i].~Entry();
    fCount = 0;
}

// Half as much room again; the entries move over in order.
void SnipRunManager::Grow() {
    // The capacity starts at 8 and grows by half: 8, 12, 18, 27.
    const int32 capacity = fCapacity == 0 ? kFirstCapacity : fCapacity + fCapacity / 2;
    auto* grown = static_cast<Entry*>(K2Memory::RTLCompatibleNewArrayDelegate(
        static_cast<std::size_t>(capacity) * sizeof(Entry)));
    for (int32 i = 0; i < fCount; ++i) {
        // Each name is moved into the new array and the old entry destroyed, so the order of the
        // entries stays the same.
        new (&grown[i]) Entry{std::move(fEntries[i].name), fEntries[i].runnable};
        fEntries[i].~Entry();
    }
    K2Memory::RTLCompatibleDeleteArrayDelegate(fEntries);
    fEntries = grown;
    fCapacity = capacity;
}

void SnipRunManager::AddRunnable(SnpRunnable* runnable) {
    PMString name(runnable->GetName(), 0);
    name.SetTranslatable(0);
    if (name.IsEmpty()) return;
    // A name already registered with a runnable is skipped; one whose runnable is null does not
    // stop the add, so another entry of that name is appended.
    for (int32 i = 0; i < fCount; ++i) {
        if (fEntries[i].name == name) {
            if (fEntries[i].runnable) return;
            break;
        }
    }
    PMString entryName(name);
    if (fCount == fCapacity) Grow();
    new (&fEntries[fCount]) Entry{std::move(entryName), runnable};
    ++fCount;
}

void SnipRunManager::Teardown() {
    // The manager's destructor runs DestroyEntries again, but with the count already 0 it only
    // frees the array.
    DestroyEntries();
    if (TheSnipRunManager) {
        delete TheSnipRunManager;
        TheSnipRunManager = nullptr;
    }
    DeleteSnipRunLog();
}
