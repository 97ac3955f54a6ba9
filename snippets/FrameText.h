#pragma once
// The text a text frame shows, read from its multi-column item.
#include "ITextModel.h"
#include "K2Memory.h"
#include "TextRange.h"
#include "WideString.h"
#include "snippets/SnpManipulateTextFrame.h"

// A range that names a story of a database and a stretch of it: the only kind the snippet reads
// or selects.
bool IsUsableTextRange(const PageLayout::TextRange& range);

class SnpTextModelHelper : public K2Allocated {
public:
    SnpTextModelHelper() = default;
    virtual ~SnpTextModelHelper() = default;
    // Every character of a usable range, unchanged; empty for any other range.
    WideString GetWideStringFromTextRange(const PageLayout::TextRange& range);
    // The frame item showing the index, counted, or null.
    IFrameItem* QueryFrameAtTextIndex(ITextModel* model, TextIndex index);
};
