#pragma once
// Every page of a document as a Base64 JPEG with its pixel size, in page-list order.
#include <memory>

#include "K2Vector.h"
#include "SnapshotUtils.h"
#include "common/EncodedPreview.h"

class IDocument;

inline constexpr uint32 kInitialJPEGBufferSize = 8388608;
// A page whose export still fails or fills a buffer this large gets no record.
inline constexpr uint32 kMaximumJPEGBufferSize = 268435456;

class CreatePagesPreview {
public:
    CreatePagesPreview() = default;
    virtual ~CreatePagesPreview();
    CreatePagesPreview(const CreatePagesPreview&) = delete;
    CreatePagesPreview& operator=(const CreatePagesPreview&) = delete;

    // The records, valid while this object lives; a failing page ends the list before it.
    const K2Vector<EncodedPreview>& CreateJPEGPreviews(IDocument* document,
                                                       const UIDRef& documentRef);
    // 0, or 1 when the reference is unusable (the current snapshot then stays).
    int32 CreateSnapshot(const UIDRef& page);
    void ReleaseSnapshot();

private:
    K2Vector<EncodedPreview> records_;
    std::unique_ptr<SnapshotUtils> snapshot_;
};
