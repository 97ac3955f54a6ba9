#pragma once
#include "ICommand.h"
#include "PMString.h"

namespace CmdUtils {
// A new command of the class (counted), or null.
HOSTSDK_API ICommand* CreateCommand(ClassID commandClass);
// The host's error code; 0 for success.
HOSTSDK_API ErrorCode ProcessCommand(ICommand* command);

// Opens a sequence (counted), or gives null when the host cannot; sequences nest.
HOSTSDK_API ICommandSequence* BeginCommandSequence(const PMString& name);
// Ends the sequence and gives back its reference; null does nothing.
HOSTSDK_API void EndCommandSequence(ICommandSequence* sequence);

// Holds a sequence from its beginning and ends it when it goes.
class SequencePtr {
public:
    explicit SequencePtr(const PMString& name) : sequence_(BeginCommandSequence(name)) {}
    ~SequencePtr() { EndCommandSequence(sequence_); }
    SequencePtr(const SequencePtr&) = delete;
    SequencePtr& operator=(const SequencePtr&) = delete;
    ICommandSequence* get() const { return sequence_; }

private:
    ICommandSequence* sequence_;
};
}  // namespace CmdUtils
