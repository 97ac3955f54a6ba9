#pragma once
// Where the host application draws the snapshots that SnapshotUtils stands for.
#include <functional>
#include <memory>

#include "SnapshotUtils.h"

namespace hostsdk {

// The constructor's arguments as the plug-in gave them.
struct SnapshotRequest {
    UIDRef item;
    PMReal xScale = 0;
    PMReal yScale = 0;
    PMReal xResolution = 0;
    PMReal yResolution = 0;
    PMReal minimumResolution = 0;
    int32 drawingFlags = 0;
    uint8 drawPasteboard = 0;
    uint8 drawGrayGreek = 0;
    uint8 drawOverprint = 0;
    int32 transparencyQuality = 0;
    PMReal bleed = 0;
    uint8 fullResolutionGraphics = 0;
    uint8 drawSpread = 0;
};

class HOSTSDK_API SnapshotRendering {
public:
    virtual ~SnapshotRendering() = default;
    virtual ErrorCode ExportJPEG(IPMStream* stream, int32 encoding, int32 quality) = 0;
    // False when there is no image.
    virtual bool GetBounds(AGMImageBounds& bounds) = 0;
};

using SnapshotFactory =
    std::function<std::unique_ptr<SnapshotRendering>(const SnapshotRequest& request)>;
HOSTSDK_API void SetSnapshotFactory(SnapshotFactory factory);

}  // namespace hostsdk
