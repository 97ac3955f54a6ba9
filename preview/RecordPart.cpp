/*
 * Builds record stretches as text plus Base64 renderings, held by pointer at offsets into that
 * text. Joining parts shifts the offsets, and AppendTo interleaves both into the final record.
 */
#include "preview/RecordPart.h"

#include <charconv>

RecordPart& RecordPart::operator+=(const RecordPart& other) {
    const size_t offset = text_.size();
    for (const Rendering& rendering : other.renderings_) {
        // Shifted by this part's text length, taken before the other part's text is appended.
        renderings_.push_back({offset + rendering.at, rendering.base64});
    }
    renderingBytes_ += other.renderingBytes_;
    text_ += other.text_;
    return *this;
}

void AppendNumber(std::string& text, int32 number) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

void RecordPart::AppendRendering(const std::string& base64) {
    if (base64.empty()) return;
    renderings_.push_back({text_.size(), &base64});
    renderingBytes_ += base64.size();
}

void RecordPart::AppendTo(std::string& record) const {
    size_t written = 0;
    for (const Rendering& rendering : renderings_) {
        // Example: text "ab" with a rendering at 1 gives "a", the rendering, then "b".
        record.append(text_, written, rendering.at - written);
        record += *rendering.base64;
        written = rendering.at;
    }
    record.append(text_, written);
}
