/*
 * Steps through a text model's units, reading each chunk from GetChunk at the current position,
 * and treats a high surrogate followed by a low one as one character.
 */
#include "TextIterator.h"

namespace {
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}  // namespace

bool WideStringConstUTF32Iter::AtSurrogatePair() const {
    return position_ && end_ - position_ >= 2 && IsHighSurrogate(position_[0]) &&
           IsLowSurrogate(position_[1]);
}

UTF32TextChar WideStringConstUTF32Iter::surro_operStar() const {
    if (!AtSurrogatePair()) return position_ && position_ < end_ ? *position_ : 0;
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a lone surrogate is returned
    // unchanged.
    return 0x10000 + ((static_cast<UTF32TextChar>(position_[0]) - 0xD800) << 10) +
           (static_cast<UTF32TextChar>(position_[1]) - 0xDC00);
}

char16_t TextIterator::operator*() const {
    int32 length = 0;
    const char16_t* units = model_ ? model_->GetChunk(position_, length) : nullptr;
    return units && length > 0 ? units[0] : 0;
}

WideStringConstUTF32Iter TextIterator::Units() const {
    int32 length = 0;
    const char16_t* units = model_ ? model_->GetChunk(position_, length) : nullptr;
    return units ? WideStringConstUTF32Iter(units, units + length)
                 : WideStringConstUTF32Iter(nullptr, nullptr);
}

TextIterator& TextIterator::operator++() {
    // A pair whose halves fall in different chunks is not seen as a pair and is stepped over one
    // unit at a time.
    position_ += Units().AtSurrogatePair() ? 2 : 1;
    return *this;
}
