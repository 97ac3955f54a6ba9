/*
 * Stands in for the host's snapshot drawing: one static factory set by the host turns each
 * SnapshotUtils construction into a SnapshotRendering that the object owns and deletes. When a
 * fault is injected, no factory is set or the factory returns null, the object holds no rendering;
 * exporting then returns kFailure and accessor creation returns nullptr.
 */
#include "SnapshotUtils.h"

#include "FaultInjection.h"
#include "SnapshotHooks.h"

namespace {
hostsdk::SnapshotFactory& Factory() {
    static hostsdk::SnapshotFactory factory;
    return factory;
}

// An image accessor that only reports the bounds captured when it was made.
class ImageAccessor final : public AGMImageAccessor {
public:
    explicit ImageAccessor(AGMImageBounds bounds) : bounds_(bounds) {}
    AGMImageBounds GetBounds() const override { return bounds_; }

private:
    AGMImageBounds bounds_;
};
}  // namespace

void hostsdk::SetSnapshotFactory(SnapshotFactory factory) { Factory() = std::move(factory); }

SnapshotUtils::SnapshotUtils(const UIDRef& item, PMReal xScale, PMReal yScale, PMReal xResolution,
                             PMReal yResolution, PMReal minimumResolution, int32 drawingFlags,
                             uint8 drawPasteboard, uint8 drawGrayGreek, uint8 drawOverprint,
                             Transparencies transparencyQuality, PMReal bleed,
                             uint8 fullResolutionGraphics, uint8 drawSpread)
    : rendering_(nullptr) {
    // A factory set after this constructor ran does not reach this object.
    if (hostsdk::HostCallFails("SnapshotUtils::SnapshotUtils") || !Factory()) return;
    hostsdk::SnapshotRequest request{item,
                                     xScale,
                                     yScale,
                                     xResolution,
                                     yResolution,
                                     minimumResolution,
                                     drawingFlags,
                                     drawPasteboard,
                                     drawGrayGreek,
                                     drawOverprint,
                                     static_cast<int32>(transparencyQuality),
                                     bleed,
                                     fullResolutionGraphics,
                                     drawSpread};
    // Ownership moves from the unique_ptr to the raw member, which the destructor deletes.
    rendering_ = Factory()(request).release();
}

SnapshotUtils::~SnapshotUtils() { delete rendering_; }

ErrorCode SnapshotUtils::ExportImageToJPEG(IPMStream* stream, SSJPEGEncoding encoding,
                                           SSJPEGQuality quality) {
    // The fault check runs before the rendering check, so the call is counted even for a snapshot
    // that never drew.
    if (hostsdk::HostCallFails("SnapshotUtils::ExportImageToJPEG")) return kFailure;
    if (!rendering_ || !stream) return kFailure;
    return rendering_->ExportJPEG(stream, encoding, quality);
}

AGMImageAccessor* SnapshotUtils::CreateAGMImageAccessor() {
    if (hostsdk::HostCallFails("SnapshotUtils::CreateAGMImageAccessor")) return nullptr;
    AGMImageBounds bounds;
    if (!rendering_ || !rendering_->GetBounds(bounds)) return nullptr;
    // The caller owns the new accessor.
    return new ImageAccessor(bounds);
}
