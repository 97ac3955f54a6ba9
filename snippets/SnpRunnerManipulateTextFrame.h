#pragma once
// The text-frame sample snippet's runner: with one text frame selected, it offers the thirteen
// operations of SnpManipulateTextFrame and runs the one the user picks.
#include "SnpRunnable.h"

class _SnpRunnerManipulateTextFrame : public SnpRunnable {
public:
    _SnpRunnerManipulateTextFrame();
    ~_SnpRunnerManipulateTextFrame() override;

    // Whether exactly one text frame is selected in the context.
    bool16 CanRun(IPMUnknown* runContext) override;
    ErrorCode Run(IPMUnknown* runContext) override;
    bool16 IsAvailable() override;
    int32 GetContextRequirement() override;
};

// The runner the snippet-runner panel finds in the registry, made at load.
extern _SnpRunnerManipulateTextFrame TheManipulateTextFrameRunner;
