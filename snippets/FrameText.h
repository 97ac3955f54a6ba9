#pragma once
// The text a text frame shows, read from its multi-column item.
#include "ITextModel.h"
#include "K2Memory.h"
#include "TextRange.h"
#include "WideString.h"
#include "snippets/SnpManipulateTextFrame.h"

class SnpTextModelHelper : public K2Allocated {
public:
    SnpTextModelHelper() = default;
    virtual ~SnpTextModelHelper() = default;
    // Every character of a usable range, unchanged; empty for any other range.
    WideString GetWideStringFromTextRange(const PageLayout::TextRange& range);
    // The frame item showing the index, counted, or null.
    IFrameItem* QueryFrameAtTextIndex(ITextModel* model, TextIndex index);
};
