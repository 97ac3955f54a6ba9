#pragma once
// Page snapshots drawn by the host and exported as images.
#include "IPMStream.h"
#include "UIDRef.h"

namespace hostsdk {
class SnapshotRendering;
}

// Pixel bounds of a snapshot's image.
struct AGMImageBounds {
    int32 top = 0;
    int32 left = 0;
    int32 bottom = 0;
    int32 right = 0;
};

// The image of a snapshot; the caller who asked for it deletes it.
class HOSTSDK_API AGMImageAccessor {
public:
    virtual ~AGMImageAccessor() = default;
    virtual AGMImageBounds GetBounds() const = 0;
};

class HOSTSDK_API SnapshotUtils {
public:
    enum Transparencies : int32 {
        kNoTransparency = 0,
        kTransparencyLow = 1,
        kTransparencyMedium = 2,
        kTransparencyHigh = 3,
    };
    enum SSJPEGEncoding : int32 { kSSJPEGBaseline = 0, kSSJPEGProgressive = 1 };
    enum SSJPEGQuality : int32 {
        kSSJPEGQualityLow = 0,
        kSSJPEGQualityMedium = 1,
        kSSJPEGQualityHigh = 2,
        kSSJPEGQualityMax = 3,
    };

    SnapshotUtils(const UIDRef& item, PMReal xScale, PMReal yScale, PMReal xResolution,
                  PMReal yResolution, PMReal minimumResolution, int32 drawingFlags,
                  uint8 drawPasteboard, uint8 drawGrayGreek, uint8 drawOverprint,
                  Transparencies transparencyQuality, PMReal bleed, uint8 fullResolutionGraphics,
                  uint8 drawSpread);
    ~SnapshotUtils();
    SnapshotUtils(const SnapshotUtils&) = delete;
    SnapshotUtils& operator=(const SnapshotUtils&) = delete;

    // 0 when the image went into the stream.
    ErrorCode ExportImageToJPEG(IPMStream* stream, SSJPEGEncoding encoding, SSJPEGQuality quality);
    // A new accessor the caller deletes, or null.
    AGMImageAccessor* CreateAGMImageAccessor();

private:
    hostsdk::SnapshotRendering* rendering_;
};
