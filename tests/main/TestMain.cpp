// The main of every test program: GoogleTest's, with the layout model checked after every change,
// so that a change leaving a model broken fails the test that made it.
#include <gtest/gtest.h>

#include "support/LayoutInvariantCheck.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing_support::FailTestsOnBrokenLayouts();
    return RUN_ALL_TESTS();
}
