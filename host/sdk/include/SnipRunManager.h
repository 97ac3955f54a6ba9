#pragma once
// The process-wide registry of snippet runners by name, for the snippet-runner panel. Declared
// with the host's SDK and kept in the host library, so that the panel, another module, finds what
// a plug-in registers; the plug-in compiles its implementation (snippets/).
#include "K2Memory.h"
#include "PMString.h"

class SnpRunnable;

class SnipRunManager : public K2Allocated {
public:
    // The registry, made empty on first use.
    static SnipRunManager* Instance();
    virtual ~SnipRunManager();
    SnipRunManager(const SnipRunManager&) = delete;
    SnipRunManager& operator=(const SnipRunManager&) = delete;

    // Enters the runner under its name unless the name is empty or already taken.
    void AddRunnable(SnpRunnable* runnable);
    // Forgets every entry, deletes the registry and the snippet log.
    void Teardown();

    int32 GetRunnableCount() const { return fCount; }
    int32 GetCapacity() const { return fCapacity; }
    const PMString& GetNthRunnableName(int32 index) const { return fEntries[index].name; }
    SnpRunnable* GetNthRunnable(int32 index) const { return fEntries[index].runnable; }

private:
    struct Entry {
        PMString name;
        SnpRunnable* runnable;
    };
    SnipRunManager() = default;
    void Grow();
    void DestroyEntries();

    Entry* fEntries = nullptr;
    int32 fCount = 0;
    int32 fCapacity = 0;
};

// Null until the first runner with a name is made.
HOSTSDK_API extern SnipRunManager* TheSnipRunManager;
