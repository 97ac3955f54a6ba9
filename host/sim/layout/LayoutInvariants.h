#pragma once
// What must hold of a layout model after every change, checked in one place.
#include <functional>
#include <string>
#include <vector>

namespace sim {

class LayoutModel;

// What is broken in the model, one line each; empty when it is sound. It reads the model alone
// and makes no host call, so it neither fails under an injected fault nor moves a fault's count.
std::vector<std::string> BrokenInvariants(const LayoutModel& model);

// Told which change left a model broken, and what is broken. It must not throw.
using InvariantViolation =
    std::function<void(const std::string& change, const std::vector<std::string>& broken)>;

// While a handler is set, every public change of a layout model ends with the check, and so does
// every host command, for each open document. None is set by default: the host then checks
// nothing and pays nothing.
void SetInvariantViolationHandler(InvariantViolation handler);
bool InvariantChecksOn();

// Checks the model after the change when a handler is set.
void CheckInvariants(const LayoutModel& model, const char* change);

}  // namespace sim
