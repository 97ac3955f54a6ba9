#pragma once
// A stretch of the coreMeta record as it is written: UTF-8 text, in which the renderings' long
// Base64 texts are referred to rather than copied, so that the record is put together once, at
// its final size, and no rendering is held twice on the way.
#include <string>
#include <string_view>

#include "HostTypes.h"
#include "K2Vector.h"

// Plain decimal, "-" first when negative: every number of the record.
void AppendNumber(std::string& text, int32 number);

class RecordPart {
public:
    RecordPart& operator+=(std::string_view text) {
        text_ += text;
        return *this;
    }
    RecordPart& operator+=(const RecordPart& other);
    // The rendering's text stands here in the record; it must outlive this part and its copies.
    void AppendRendering(const std::string& base64);
    // The text written so far, for writers that append to it directly.
    std::string& Text() { return text_; }

    // Bytes of the record this part stands for.
    uint64 Size() const { return text_.size() + renderingBytes_; }
    // Appends the part's bytes, renderings included.
    void AppendTo(std::string& record) const;

private:
    // A rendering's text, standing before the byte at the offset of the written text.
    struct Rendering {
        size_t at;
        const std::string* base64;
    };
    std::string text_;
    K2Vector<Rendering> renderings_;
    uint64 renderingBytes_ = 0;
};
