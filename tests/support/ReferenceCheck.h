#pragma once
// Asserts that an operation gave back every reference it took.
#include <gtest/gtest.h>

#include "CountedObject.h"

namespace testing_support {

class ReferenceCheck {
public:
    ReferenceCheck() : before_(hostsdk::TakeReferenceSnapshot()) {}
    // Empty when every reference taken since construction has been given back.
    std::string Changes() const { return hostsdk::DescribeReferenceChanges(before_); }

private:
    hostsdk::ReferenceSnapshot before_;
};

}  // namespace testing_support

#define EXPECT_REFERENCES_BALANCED(check) EXPECT_EQ("", (check).Changes())
