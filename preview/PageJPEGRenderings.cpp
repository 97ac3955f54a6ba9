/*
 * Renders each page of a document through a SnapshotUtils snapshot into a JPEG held in a buffer,
 * encodes it as Base64 and records its pixel size. CreateJPEGPreviews makes one snapshot per page
 * with CreateSnapshot and exports it with ExportPage, which grows the shared buffer as needed. It
 * stops at the first page that cannot be snapshotted, exported or measured. The buffer and the
 * snapshot are dropped at the end, and only the records stay with the object.
 */
#include "preview/PageJPEGRenderings.h"

#include <limits>
#include <optional>

#include "CGGeometry.h"
#include "IDocument.h"
#include "IPageList.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "common/RenderResolution.h"
#include "common/Settings.h"
#include "preview/Base64.h"

namespace {

// The database is tested first, so the UID checks never run against a null database.
bool IsUsablePage(const UIDRef& page) {
    return page.GetDataBase() && page.GetUID() != kInvalidUID &&
           page.GetDataBase()->IsValidUID(page.GetUID());
}

// The size of what one export wrote: 0 for a failure, the buffer's size for an image that may
// have been cut.
uint32 ExportIntoBuffer(SnapshotUtils& snapshot, K2Array<char>& buffer) {
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreatePointerStreamWrite(buffer.get(), buffer.size()));
    ErrorCode result = snapshot.ExportImageToJPEG(stream.get(), SnapshotUtils::kSSJPEGBaseline,
                                                  SnapshotUtils::kSSJPEGQualityHigh);
    if (!stream) return 0;
    // On success, the position the stream's seek returns is taken as the byte count; any failure
    // gives 0, which ExportPage answers with a larger buffer.
    uint32 written = result == kSuccess ? static_cast<uint32>(stream->Seek(0, 2)) : 0;
    stream->Flush();
    return written;
}

// Exports the page, doubling the buffer while an export fails or fills it; nothing once even
// the largest buffer is not enough.
std::optional<uint32> ExportPage(SnapshotUtils& snapshot, K2Array<char>& buffer) {
    for (;;) {
        uint32 written = ExportIntoBuffer(snapshot, buffer);
        if (written != 0 && written != buffer.size()) return written;
        // Starting from 8388608 bytes, a page gets at most six attempts (8, 16, 32, 64, 128 and
        // 256 MiB) before it gets nothing.
        if (buffer.size() >= kMaximumJPEGBufferSize) return std::nullopt;
        std::size_t doubled = buffer.size() * 2;
        // The old array is released before the doubled one is allocated, so the two are never held
        // at once.
        buffer = K2Array<char>();
        buffer = K2Array<char>(doubled);
    }
}

int32 TruncateToInt32(CGFloat value) {
    // The negated test also turns NaN into 0, since every comparison with NaN is false; for
    // example, 1024.0 gives 1024.
    if (!(value > std::numeric_limits<int32>::min() && value < std::numeric_limits<int32>::max())) {
        return 0;
    }
    return static_cast<int32>(value);
}

}  // namespace

CreatePagesPreview::~CreatePagesPreview() { ReleaseSnapshot(); }

const K2Vector<EncodedPreview>& CreatePagesPreview::CreateJPEGPreviews(IDocument* document,
                                                                       const UIDRef& documentRef) {
    // Clearing first means a null document or a missing page list returns an empty list rather
    // than the previous run's records.
    records_.clear();
    if (!document) return records_;
    InterfacePtr<IPageList> pages(document, UseDefaultIID());
    if (!pages) return records_;
    // One buffer serves every page, so a size grown for one page is kept for the pages after it.
    K2Array<char> buffer(kInitialJPEGBufferSize);
    const int32 count = pages->GetPageCount();
    for (int32 i = 0; i < count; ++i) {
        UIDRef page(documentRef.GetDataBase(), pages->GetNthPageUID(i));
        // Stopping rather than skipping keeps record i tied to page i of the page list.
        if (!IsUsablePage(page) || CreateSnapshot(page) != 0) break;
        std::optional<uint32> written = ExportPage(*snapshot_, buffer);
        if (!written) break;
        EncodedPreview record;
        EncodeBase64(reinterpret_cast<const uint8*>(buffer.get()), *written, record.text);
        std::unique_ptr<AGMImageAccessor> image(snapshot_->CreateAGMImageAccessor());
        if (!image) break;
        const AGMImageBounds bounds = image->GetBounds();
        // CGRectIntegral widens the bounds to whole pixels before the size is read; for example,
        // bounds 0,0 to 612,792 give a width of 612 and a height of 792.
        CGRect pixels = CGRectIntegral(CGRectMake(bounds.left, bounds.top,
                                                  CGFloat(bounds.right) - CGFloat(bounds.left),
                                                  CGFloat(bounds.bottom) - CGFloat(bounds.top)));
        record.height = TruncateToInt32(pixels.size.height);
        record.width = TruncateToInt32(pixels.size.width);
        records_.push_back(std::move(record));
    }
    // Freeing the buffer here means a buffer of up to 256 MiB does not live on with the object.
    buffer = K2Array<char>();
    ReleaseSnapshot();
    return records_;
}

int32 CreatePagesPreview::CreateSnapshot(const UIDRef& page) {
    if (!IsUsablePage(page)) return 1;
    // The old snapshot is destroyed before the new one is built, so two page renderings are never
    // alive together.
    snapshot_.reset();
    const PMReal resolution = UsableRenderResolution(PreviewResolution);
    snapshot_ =
        std::make_unique<SnapshotUtils>(page, 1.0, 1.0, resolution, resolution, 0.0, 0x200, 1, 0, 0,
                                        SnapshotUtils::kTransparencyHigh, 7.0, 1, 0);
    return 0;
}

void CreatePagesPreview::ReleaseSnapshot() { snapshot_.reset(); }
