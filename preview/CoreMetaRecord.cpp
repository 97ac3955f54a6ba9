/*
 * Builds the fixed header and footer of the coreMeta record, works out the self-counting byte
 * count the header states, and turns point values into truncated whole numbers and millimetres.
 */
#include "CoreMetaRecord.h"

#include <cmath>
#include <limits>

namespace {
// Decimal digits of the number, e.g. 0 gives 1 and 1000 gives 4.
uint64 DigitCount(uint64 number) { return std::to_string(number).size(); }
}  // namespace

std::string MakeRecordHeader(std::string_view byteCount) {
    std::string header = "<coreMeta>\n<CMContent bytes=\"";
    header += byteCount;
    header +=
        "\" ID=\"#TRBQ_UID_12345#\" Version=\"LDOC 1.0\" >\n"
        "<Asset SchemaName=\"CMDocument\" Version=\"1.0\" >\n"
        "<CMDocument>\n";
    return header;
}

std::string MakeRecordFooter() { return "</CMDocument>\n</Asset>\n</CMContent>\n</coreMeta>"; }

std::optional<int32> ComputeRecordByteCount(uint64 contentBytes) {
    const uint64 digits = DigitCount(contentBytes);
    uint64 recordBytes = contentBytes + digits;
    // Adding the digits can add a digit: 98 content bytes give 100, so 101 and a count of 102.
    if (DigitCount(recordBytes) != digits) ++recordBytes;
    // The record is never longer than its count, so a count that fits keeps the record inside.
    const uint64 count = recordBytes + 1;
    if (count > static_cast<uint64>(std::numeric_limits<int32>::max())) return std::nullopt;
    return static_cast<int32>(count);
}

int32 TruncatePoints(double points) {
    if (std::isnan(points)) return 0;
    // 2147483647.9 still truncates to the maximum; only values from 2147483648 up are clamped
    // here.
    if (points >= 2147483648.0) return std::numeric_limits<int32>::max();
    if (points <= -2147483649.0) return std::numeric_limits<int32>::min();
    return static_cast<int32>(points);
}

int32 PointsToMillimetres(double points) {
    // Multiplying before dividing: 72 points give 25.4, truncated to 25.
    const double millimetres = points * 25.4 / 72.0;
    return TruncatePoints(millimetres);
}
