/*
 * Installs a handler for layout invariant violations that adds a non-fatal test failure naming the
 * change and listing each broken rule on its own indented line.
 */
#include "LayoutInvariantCheck.h"

#include <gtest/gtest.h>

#include "layout/LayoutInvariants.h"

namespace testing_support {

void FailTestsOnBrokenLayouts() {
    sim::SetInvariantViolationHandler(
        [](const std::string& change, const std::vector<std::string>& broken) {
            std::string list;
            for (const std::string& line : broken) list += "\n  " + line;
            ADD_FAILURE() << "after " << change << " the layout is broken:" << list;
        });
}

}  // namespace testing_support
