/*
 * Serves the host's page snapshot requests. Factory records each request and returns a Rendering
 * that locates the requested page and computes its pixel size once, when it is created. ExportJPEG
 * first uses up scripted failures, then scripted stream fills, then serves replacement bytes set
 * by ReplacePageJPEG, and only otherwise renders the page with WritePageJPEG. Each Rendering
 * refers back to its PageSnapshots for these counters, so the PageSnapshots must outlive it.
 */
#include "render/PageSnapshots.h"

#include <cmath>

namespace sim {
namespace {

constexpr double kMaximumSide = 32767;

std::optional<double> PixelCount(double points, double resolution) {
    if (!std::isfinite(points) || points < 0 || !std::isfinite(resolution) || resolution <= 0) {
        return std::nullopt;
    }
    // Points are 1/72 inch and halves round up: 612 points at 150 dpi give 1275 pixels, and 0.3
    // points at 72 dpi round to 0, which is raised to 1 below.
    double pixels = std::floor(points * resolution / 72.0 + 0.5);
    // A side beyond 32767 pixels, or a product that overflows, gives no size.
    if (!std::isfinite(pixels) || pixels > kMaximumSide) return std::nullopt;
    return std::max(pixels, 1.0);
}

int QualityPercent(int32 quality) {
    switch (quality) {
        case SnapshotUtils::kSSJPEGQualityLow:
            return 50;
        case SnapshotUtils::kSSJPEGQualityMedium:
            return 70;
        case SnapshotUtils::kSSJPEGQualityMax:
            return 95;
        // Any other quality value gets 85.
        default:
            return 85;
    }
}

bool WriteAll(IPMStream* stream, const std::vector<uchar>& bytes) {
    std::vector<uchar> copy(bytes);
    uint32 moved = stream->XferByte(copy.data(), static_cast<uint32>(copy.size()));
    // Success needs every byte taken and the stream still good.
    return moved == copy.size() && stream->GetStreamState() == StreamState::kGood;
}

void FillStream(IPMStream* stream) {
    std::vector<uchar> chunk(65536, 0);
    // Zero chunks go in until the stream takes less or turns bad, which leaves it full.
    while (stream->XferByte(chunk.data(), static_cast<uint32>(chunk.size())) == chunk.size() &&
           stream->GetStreamState() == StreamState::kGood) {
    }
}

}  // namespace

std::optional<PixelSize> SnapshotPixelSize(const PageData& page, double xResolution,
                                           double yResolution) {
    auto width = PixelCount(page.width, xResolution);
    auto height = PixelCount(page.height, yResolution);
    if (!width || !height) return std::nullopt;
    return PixelSize{static_cast<int32>(*width), static_cast<int32>(*height)};
}

class PageSnapshots::Rendering final : public hostsdk::SnapshotRendering {
public:
    Rendering(PageSnapshots& owner, const hostsdk::SnapshotRequest& request)
        : owner_(owner), request_(request), location_(LocatePage(owner.session_, request.item)) {
        if (location_) {
            size_ = SnapshotPixelSize(*location_->page, request.xResolution, request.yResolution);
        }
    }

    ErrorCode ExportJPEG(IPMStream* stream, int32, int32 quality) override {
        RenderingClock::Span rendering(owner_.clock_);
        ++owner_.exports_;
        // Forced failures are counted and applied before the page check, so they hit requests for
        // unknown pages too.
        if (owner_.failuresLeft_ > 0) {
            --owner_.failuresLeft_;
            return kFailure;
        }
        if (owner_.fillsLeft_ > 0) {
            --owner_.fillsLeft_;
            FillStream(stream);
            // A fill still reports success and leaves the caller a full stream.
            return kSuccess;
        }
        if (!location_) return kFailure;
        auto replaced = owner_.replaced_.find(location_->page);
        // Replacement bytes are sent without a size check, so they also serve pages whose pixel
        // size is out of range.
        if (replaced != owner_.replaced_.end()) {
            return WriteAll(stream, replaced->second) ? kSuccess : kFailure;
        }
        if (!size_) return kFailure;
        bool written = WritePageJPEG(stream, *location_, *size_, request_.xResolution,
                                     request_.yResolution, QualityPercent(quality));
        return written ? kSuccess : kFailure;
    }

    bool GetBounds(AGMImageBounds& bounds) override {
        // The answer is false when the page is unknown or its pixel size is out of range.
        if (!location_ || !size_) return false;
        bounds = AGMImageBounds{0, 0, size_->height, size_->width};
        return true;
    }

private:
    PageSnapshots& owner_;
    hostsdk::SnapshotRequest request_;
    std::optional<PageLocation> location_;
    std::optional<PixelSize> size_;
};

hostsdk::SnapshotFactory PageSnapshots::Factory() {
    return [this](const hostsdk::SnapshotRequest& request) {
        requests_.push_back(request);
        return std::make_unique<Rendering>(*this, request);
    };
}

void PageSnapshots::ReplacePageJPEG(const Document& document, int32 pageIndex,
                                    std::vector<uchar> bytes) {
    if (auto location = PageAtIndex(document, pageIndex)) {
        // Bytes are keyed by the page data's address: a later call for the same page replaces
        // them, and an index with no page is ignored.
        replaced_[location->page] = std::move(bytes);
    }
}

}  // namespace sim
