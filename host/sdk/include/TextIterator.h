#pragma once
// Walks a story's text one character at a time; a surrogate pair is one character.
#include "ITextModel.h"

using UTF32TextChar = char32_t;

// Reads UTF-32 characters from UTF-16 units.
class HOSTSDK_API WideStringConstUTF32Iter {
public:
    // The units from the position up to (not including) end.
    WideStringConstUTF32Iter(const char16_t* position, const char16_t* end)
        : position_(position), end_(end) {}
    bool AtSurrogatePair() const;
    // The surrogate pair at the position as one character.
    UTF32TextChar surro_operStar() const;

private:
    const char16_t* position_;
    const char16_t* end_;
};

class HOSTSDK_API TextIterator {
public:
    // The model is not counted: the caller holds it while the iterator is in use.
    TextIterator(ITextModel* model, int32 position) : model_(model), position_(position) {}

    // The UTF-16 unit at the position; 0 when it cannot be read.
    char16_t operator*() const;
    // The units from the position to the end of the story.
    WideStringConstUTF32Iter Units() const;
    // Moves past one character (two units for a surrogate pair).
    TextIterator& operator++();
    int32 Position() const { return position_; }
    bool operator==(const TextIterator& other) const {
        return model_ == other.model_ && position_ == other.position_;
    }
    bool operator!=(const TextIterator& other) const { return !(*this == other); }
    bool operator<(const TextIterator& other) const { return position_ < other.position_; }

private:
    ITextModel* model_;
    int32 position_;
};
