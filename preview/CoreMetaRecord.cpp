#include "CoreMetaRecord.h"

#include <cmath>
#include <limits>

namespace {
int32 DigitCount(int32 number) {
    PMString text;
    text.AppendNumber(number);
    return text.WCharLength();
}

PMString RecordText(const char* text) {
    PMString result(text, 0);
    result.SetTranslatable(false);
    return result;
}
}  // namespace

PMString MakeRecordHeader(const PMString& byteCount) {
    PMString header = RecordText("<coreMeta>\n<CMContent bytes=\"");
    header.Append(byteCount);
    header.Append(
        "\" ID=\"#TRBQ_UID_12345#\" Version=\"LDOC 1.0\" >\n"
        "<Asset SchemaName=\"CMDocument\" Version=\"1.0\" >\n"
        "<CMDocument>\n");
    return header;
}

PMString MakeRecordFooter() {
    return RecordText("</CMDocument>\n</Asset>\n</CMContent>\n</coreMeta>");
}

int32 ComputeRecordByteCount(int32 contentBytes) {
    // The count's own digits and the one added at the end must stay inside int32.
    constexpr int32 kLargestContent = std::numeric_limits<int32>::max() - 12;
    if (contentBytes > kLargestContent) return std::numeric_limits<int32>::max();
    const int32 digits = DigitCount(contentBytes);
    int32 recordBytes = contentBytes + digits;
    if (DigitCount(recordBytes) != digits) ++recordBytes;
    PMString recordBytesText;
    recordBytesText.AppendNumber(recordBytes);
    return recordBytesText.GetAsNumber() + 1;
}

int32 TruncatePoints(double points) {
    if (std::isnan(points)) return 0;
    if (points >= 2147483648.0) return std::numeric_limits<int32>::max();
    if (points <= -2147483649.0) return std::numeric_limits<int32>::min();
    return static_cast<int32>(points);
}

int32 PointsToMillimetres(double points) {
    const double millimetres = points * 25.4 / 72.0;
    return TruncatePoints(millimetres);
}
