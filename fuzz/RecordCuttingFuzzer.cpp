// Any record cut into pieces: none empty, none over the piece size, together the record itself,
// and every piece of a valid UTF-8 record valid UTF-8 on its own. The first two bytes give the
// record's length beyond 29,990 bytes and the rest is repeated to fill it, so that small inputs
// put any character across a piece boundary.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "preview/RecordEmbedding.h"
#include "support/FuzzInput.h"
#include "support/UTF8Oracle.h"

namespace {
void Check(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const size_t length = kRecordPieceBytes - 10 + (data[0] | data[1] << 8);
    const std::string_view pattern = fuzzing::AsText(data + 2, size - 2);
    std::string record;
    while (record.size() < length) record.append(pattern);
    record.resize(length);
    const bool valid = fuzzing::DecodeUTF8(record).has_value();
    std::string joined;
    CutRecordIntoPieces(record, [&](std::string_view piece) {
        Check(!piece.empty() && piece.size() <= kRecordPieceBytes);
        Check(!valid || fuzzing::DecodeUTF8(piece).has_value());
        joined.append(piece);
    });
    Check(joined == record);
    return 0;
}
