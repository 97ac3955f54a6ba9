/*
 * RangeData holds a start index, an end index and a lean. TextRange pairs one RangeData with the
 * story's UIDRef and a flag telling whether a range was given. Its accessors read straight through
 * to those members.
 */
#pragma once
// A stretch of a story's text.
#include "ITextModel.h"
#include "UIDRef.h"

using TextIndex = int32;

class HOSTSDK_API RangeData {
public:
    enum Lean { kLeanForward = 0, kLeanBack = 1 };
    RangeData() = default;
    RangeData(TextIndex start, TextIndex end, Lean lean) : start_(start), end_(end), lean_(lean) {}
    TextIndex Start() const { return start_; }
    TextIndex End() const { return end_; }
    // Length is end minus start, so 4 to 10 gives 6; an end before the start gives a negative
    // length.
    int32 Length() const { return end_ - start_; }
    Lean GetLean() const { return lean_; }

private:
    TextIndex start_ = 0;
    TextIndex end_ = 0;
    Lean lean_ = kLeanForward;
};

namespace PageLayout {

class HOSTSDK_API TextRange {
public:
    // The empty range: no story, no range.
    TextRange() = default;
    TextRange(ITextModel* model, TextIndex start, int32 length, RangeData::Lean lean);

    IDataBase* GetDataBase() const { return story_.GetDataBase(); }
    UID GetStoryUID() const { return story_.GetUID(); }
    const UIDRef& GetStoryRef() const { return story_; }
    bool HasRange() const { return hasRange_; }
    TextIndex Start() const { return range_.Start(); }
    TextIndex End() const { return range_.End(); }
    const RangeData& GetRange() const { return range_; }
    // The story's text model, counted, or null.
    ITextModel* QueryModel() const;

private:
    UIDRef story_;
    RangeData range_;
    // The default range reports no range even though its RangeData reads 0 to 0, which tells it
    // apart from an empty range at index 0.
    bool hasRange_ = false;
};

}  // namespace PageLayout
