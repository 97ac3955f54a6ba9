/*
 * Reads the text a multi-column item shows. GetTextRangeOfFrame turns the item's start and span
 * into a range that leaves out the story's final character, GetWideStringFromTextRange copies a
 * range from the story chunk by chunk, and GetTextInFrame chains the two. QueryFrameAtTextIndex
 * goes the other way, from a text index to the frame showing it, recomposing first when needed.
 */
#include "FrameText.h"

#include <algorithm>

#include "ITextLayoutObject.h"
#include "InterfacePtr.h"

bool IsUsableTextRange(const PageLayout::TextRange& range) {
    return range.GetDataBase() && range.GetStoryUID() != kInvalidUID && range.HasRange();
}

PageLayout::TextRange SnpManipulateTextFrame::GetTextRangeOfFrame(
    IMultiColumnItem* multiColumnItem) {
    if (!multiColumnItem) return PageLayout::TextRange();
    InterfacePtr<IFrameList> frameList(multiColumnItem->QueryFrameList());
    if (!frameList) return PageLayout::TextRange();
    // -1 means no damaged frame; otherwise the item is updated first so its start and span are
    // current.
    if (frameList->GetFirstDamagedFrameIndex() != -1) multiColumnItem->Update();
    InterfacePtr<ITextModel> model(multiColumnItem->QueryTextModel());
    if (!model) return PageLayout::TextRange();
    const int32 threadSpan = model->GetPrimaryStoryThreadSpan();
    // A thread span below 2 holds only the final character, so there is nothing to read.
    if (threadSpan < 2) return PageLayout::TextRange();
    const int32 span = multiColumnItem->TextSpan();
    if (span < 1) return PageLayout::TextRange();
    const int32 start = multiColumnItem->TextStart();
    // The frame that reaches the end of the story also holds its final character.
    const int32 length = start + span >= threadSpan ? span - 1 : span;
    if (length == 0) return PageLayout::TextRange();
    return PageLayout::TextRange(model.get(), start, length, RangeData::kLeanForward);
}

WideString SnpManipulateTextFrame::GetTextInFrame(IMultiColumnItem* multiColumnItem) {
    PageLayout::TextRange range = GetTextRangeOfFrame(multiColumnItem);
    if (!IsUsableTextRange(range)) return WideString();
    SnpTextModelHelper helper;
    return helper.GetWideStringFromTextRange(range);
}

WideString SnpTextModelHelper::GetWideStringFromTextRange(const PageLayout::TextRange& range) {
    WideString text;
    if (!IsUsableTextRange(range)) return text;
    InterfacePtr<ITextModel> model(range.QueryModel());
    if (!model) return text;
    // Read in runs of units, not character by character: one host call for each run the model
    // hands out. Text the model cannot hand out ends the text there.
    const TextIndex end = range.End();
    for (TextIndex position = range.Start(); position < end;) {
        int32 length = 0;
        const char16_t* units = model->GetChunk(position, length);
        if (!units || length <= 0) break;
        int32 take = std::min(length, end - position);
        // A character whose surrogate pair runs across the range's end is read whole.
        if (position + take == end && take < length && units[take - 1] >= 0xD800 &&
            units[take - 1] <= 0xDBFF && units[take] >= 0xDC00 && units[take] <= 0xDFFF) {
            ++take;
        }
        text.Append(units, take);
        position += take;
    }
    return text;
}

IFrameItem* SnpTextModelHelper::QueryFrameAtTextIndex(ITextModel* model, TextIndex index) {
    if (!model) return nullptr;
    InterfacePtr<ITextLayoutObject> layoutObject(model->QueryTextLayoutObject(index));
    if (!layoutObject) return nullptr;
    if (layoutObject->IsDamaged()) {
        InterfacePtr<ITextRecomposer> recomposer(layoutObject, UseDefaultIID());
        if (!recomposer) return nullptr;
        // Recomposing first keeps the frame UID read next current.
        recomposer->Recompose();
    }
    const UID frameUID = layoutObject->GetFrameUID();
    if (frameUID == kInvalidUID) return nullptr;
    InterfacePtr<IFrameLookup> lookup(layoutObject, UseDefaultIID());
    if (!lookup) return nullptr;
    return static_cast<IFrameItem*>(lookup->QueryFrame(frameUID));
}
