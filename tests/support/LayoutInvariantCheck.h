#pragma once
// Makes the tests fail on a layout model that a change left broken.

namespace testing_support {

// From now on, every change of a layout model and every host command that leaves a model broken
// fails the running test, with the change and what is broken.
void FailTestsOnBrokenLayouts();

}  // namespace testing_support
