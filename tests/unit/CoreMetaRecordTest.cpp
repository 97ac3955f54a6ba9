/*
 * Checks the pieces of a record: the fixed header and footer that frame it, the byte count the
 * header states, and the conversion of point values to whole points and millimetres.
 * MakeRecordHeader places the count text as given in the bytes attribute. ComputeRecordByteCount
 * gives a count that includes its own decimal digits, or nothing once that count would pass the
 * int32 range. Each table case runs under SCOPED_TRACE, so a failure names its input.
 */
#include "preview/CoreMetaRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr int32 kInt32Max = std::numeric_limits<int32>::max();
constexpr int32 kInt32Min = std::numeric_limits<int32>::min();

// Counts decimal characters through std::to_string. A negative number's minus sign would count
// too, but only positive counts are passed here.
int32 DigitCount(int32 number) { return static_cast<int32>(std::to_string(number).size()); }

TEST(RecordFrame, HeaderAndFooterHoldTheFixedLines) {
    const std::string emptyHeader = MakeRecordHeader("");
    EXPECT_EQ(
        "<coreMeta>\n"
        "<CMContent bytes=\"\" ID=\"#TRBQ_UID_12345#\" Version=\"LDOC 1.0\" >\n"
        "<Asset SchemaName=\"CMDocument\" Version=\"1.0\" >\n"
        "<CMDocument>\n",
        emptyHeader);
    // 134 bytes with an empty count (11 + 63 + 47 + 13 over the four lines). Each digit of the
    // count adds one, so "921" makes 137.
    EXPECT_EQ(134u, emptyHeader.size());
    EXPECT_EQ(
        "<coreMeta>\n"
        "<CMContent bytes=\"921\" ID=\"#TRBQ_UID_12345#\" Version=\"LDOC 1.0\" >\n"
        "<Asset SchemaName=\"CMDocument\" Version=\"1.0\" >\n"
        "<CMDocument>\n",
        MakeRecordHeader("921"));

    const std::string footer = MakeRecordFooter();
    EXPECT_EQ("</CMDocument>\n</Asset>\n</CMContent>\n</coreMeta>", footer);
    EXPECT_EQ(47u, footer.size());
}

// Each count is the content plus the count's own digits plus one, unless that sum gains a digit.
// So 917 + 3 + 1 = 921, but 996 + 3 + 1 = 1000 has four digits, so 996 + 4 = 1000 is kept without
// the one.
TEST(ComputeRecordByteCount, CountsItsOwnDigitsPlusOne) {
    const struct {
        uint64 contentBytes;
        int32 count;
    } cases[] = {
        {917, 921},
        {995, 999},
        {996, 1000},
        {997, 1002},
        {9995, 10000},
        {9996, 10002},
        {181, 185},
        {0, 2},
        {8, 10},
        {9, 12},
        // The largest records whose count still fits its 32-bit range.
        {kInt32Max - 12, kInt32Max - 1},
        {kInt32Max - 11, kInt32Max},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contentBytes);
        EXPECT_EQ(c.count, ComputeRecordByteCount(c.contentBytes));
    }
}

// A record whose count would pass the 32-bit range has no count: it is not built with one that
// stops at the range's end and so states a length the record does not have.
TEST(ComputeRecordByteCount, HasNoneBeyondTheCountsRange) {
    // kInt32Max - 10 is the first content size too large: its 10 digits and one more make
    // kInt32Max + 1.
    for (const uint64 contentBytes :
         {uint64{kInt32Max} - 10, uint64{kInt32Max} - 1, uint64{kInt32Max}, uint64{1} << 31,
          (uint64{1} << 32) + 5, uint64{1} << 40}) {
        SCOPED_TRACE(contentBytes);
        EXPECT_EQ(std::nullopt, ComputeRecordByteCount(contentBytes));
    }
}

TEST(ComputeRecordByteCount, IsTheRecordLengthOrOneMore) {
    for (uint64 content = 181; content < 120000; ++content) {
        const int32 count = ComputeRecordByteCount(content).value();
        const int32 recordBytes = static_cast<int32>(content) + DigitCount(count);
        // Equal only where one more would need another digit.
        if (count != recordBytes + 1) {
            ASSERT_EQ(recordBytes, count) << content;
            // Where the count equals the length, that length must be the first number with its
            // digit count, a power of ten such as 1000 or 10000.
            ASSERT_GT(DigitCount(recordBytes), DigitCount(recordBytes - 1)) << content;
        }
    }
}

// Point values keep only their integer part, and millimetres (a point being 25.4 / 72 mm) are
// truncated the same way. Both saturate at the int32 limits, and NaN gives zero. 841.8897637795276
// and 841.8897637795275 land either side of 297 mm, so the cases pin the exact arithmetic.
TEST(RecordNumbers, PointsAndMillimetresTruncateTowardZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double points;
        int32 truncated;
        int32 millimetres;
    } cases[] = {
        {36, 36, 12},
        {72, 72, 25},
        {-36, -36, -12},
        {-0.5, 0, 0},
        {612, 612, 215},
        {12.7, 12, 4},
        {-12.7, -12, -4},
        {595.2755905511812, 595, 210},
        {841.8897637795276, 841, 297},
        {841.8897637795275, 841, 296},
        {605.2755905511812, 605, 213},
        {851.8897637795276, 851, 300},
        {2147483647.9, kInt32Max, 757584509},
        {-2147483648.9, kInt32Min, -757584509},
        {1e12, kInt32Max, kInt32Max},
        {-1e12, kInt32Min, kInt32Min},
        {infinity, kInt32Max, kInt32Max},
        {-infinity, kInt32Min, kInt32Min},
        {nan, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(c.truncated, TruncatePoints(c.points));
        EXPECT_EQ(c.millimetres, PointsToMillimetres(c.points));
    }
}
}  // namespace
