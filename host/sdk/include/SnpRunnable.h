#pragma once
// The base of every sample snippet's runner; a runner with a name enters itself in the snippet
// registry when it is made. Declared with the host's SDK, as the registry is; the plug-in compiles
// its implementation (snippets/).
#include "K2Memory.h"

class IPMUnknown;

class SnpRunnable : public K2Allocated {
public:
    explicit SnpRunnable(const char* name);
    virtual ~SnpRunnable();

    virtual const char* GetName() { return fName; }
    virtual const char* GetDescription() { return fDescription; }
    virtual const char* GetPreconditions() { return fPreconditions; }
    virtual const char* GetCategories() { return fCategories; }
    // The run context is the snippet-runner panel's object, or null.
    virtual bool16 CanRun(IPMUnknown* runContext) = 0;
    virtual ErrorCode Run(IPMUnknown* runContext) = 0;
    virtual bool16 IsDebugOnly() { return 0; }
    virtual bool16 IsAvailable() { return 1; }
    // Prepares the host state the context requirement asks for.
    virtual ErrorCode SetupContext(IPMUnknown* runContext);
    virtual int32 GetContextRequirement() = 0;
    virtual void SetDescription(const char* description) { fDescription = description; }
    virtual void SetPreconditions(const char* preconditions) { fPreconditions = preconditions; }
    virtual void SetCategories(const char* categories) { fCategories = categories; }

protected:
    // Borrowed static texts, never copied or freed.
    const char* fName;
    const char* fDescription;
    const char* fPreconditions;
    const char* fCategories;
};

// The highest context requirement the default set-up understands.
inline constexpr int32 kHighestKnownContextRequirement = 6;
