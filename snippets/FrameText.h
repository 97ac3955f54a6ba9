#pragma once
// The text a text frame shows, read from its multi-column item.
#include "IMultiColumnItem.h"
#include "K2Memory.h"
#include "TextRange.h"
#include "WideString.h"

class SnpManipulateTextFrame : public K2Allocated {
public:
    virtual ~SnpManipulateTextFrame() = default;
    // The stretch of the story the frame shows, without the story's final character; the
    // empty range when it shows nothing.
    PageLayout::TextRange GetTextRangeOfFrame(IMultiColumnItem* multiColumnItem);
    WideString GetTextInFrame(IMultiColumnItem* multiColumnItem);
};

class SnpTextModelHelper : public K2Allocated {
public:
    SnpTextModelHelper() = default;
    virtual ~SnpTextModelHelper() = default;
    // Every character of a usable range, unchanged; empty for any other range.
    WideString GetWideStringFromTextRange(const PageLayout::TextRange& range);
    // The frame item showing the index, counted, or null.
    IFrameItem* QueryFrameAtTextIndex(ITextModel* model, TextIndex index);
};
