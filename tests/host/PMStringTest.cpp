/*
 * Checks that AppendNumber writes int32 values as plain decimal, including zero, a negative number
 * and INT32_MIN.
 */
#include <gtest/gtest.h>

#include "PMString.h"

TEST(PMString, AppendNumberWritesPlainDecimal) {
    struct Case {
        int32 number;
        const char* text;
    } cases[] = {{0, "0"}, {921, "921"}, {-12, "-12"}, {INT32_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        PMString s;
        s.AppendNumber(c.number);
        EXPECT_EQ(c.text, s.GetUTF8String());
    }
}
