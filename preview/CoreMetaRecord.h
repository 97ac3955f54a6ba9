#pragma once
// The fixed parts of the coreMeta record and the number forms its values take.
#include <optional>
#include <string>
#include <string_view>

#include "HostTypes.h"

// The record's first four lines, with byteCount between the quotes of the bytes attribute; an
// empty count gives 134 bytes.
std::string MakeRecordHeader(std::string_view byteCount);
// The record's last four lines, without a line feed after the last: 47 bytes.
std::string MakeRecordFooter();

// The count the header states, given the UTF-8 bytes of the header with an empty count, the
// metadata and body, and the footer. It counts its own digits and is one more than the record's
// length, except where that would need one digit more. None when the count, and so the record,
// would not fit the 32-bit range the count is written in.
std::optional<int32> ComputeRecordByteCount(uint64 contentBytes);

// Toward zero; values beyond the int32 range saturate and NaN gives 0.
int32 TruncatePoints(double points);
// points * 25.4 / 72.0 in that order, then as TruncatePoints.
int32 PointsToMillimetres(double points);
