#pragma once
// The host's page snapshots: draws a page at the snapshot's resolution and exports it as JPEG.
// Tests can replace a page's image, make exports fail or fill the stream's buffer to the brim.
#include <map>
#include <optional>
#include <vector>

#include "SnapshotHooks.h"
#include "render/JPEGWriter.h"
#include "render/RenderingClock.h"

namespace sim {

// A page of w × h points at resolution r: round(w·r/72) × round(h·r/72) pixels, halves up, at
// least 1 × 1. Nothing for a resolution that is not a positive number or an image the host
// cannot draw (a side above 32767 pixels).
std::optional<PixelSize> SnapshotPixelSize(const PageData& page, double xResolution,
                                           double yResolution);

class PageSnapshots {
public:
    PageSnapshots(const Session& session, RenderingClock& clock)
        : session_(session), clock_(clock) {}
    PageSnapshots(const PageSnapshots&) = delete;
    PageSnapshots& operator=(const PageSnapshots&) = delete;

    hostsdk::SnapshotFactory Factory();

    // The page's exports give these bytes instead of its drawing.
    void ReplacePageJPEG(const Document& document, int32 pageIndex, std::vector<uchar> bytes);
    // The next count exports report failure and write nothing.
    void FailNextExports(int32 count) { failuresLeft_ = count; }
    // The next count exports write until the stream is full and report success.
    void FillStreamOnNextExports(int32 count) { fillsLeft_ = count; }

    // Every snapshot made, with the arguments it was made with.
    const std::vector<hostsdk::SnapshotRequest>& Requests() const { return requests_; }
    int32 ExportCount() const { return exports_; }

private:
    class Rendering;
    const Session& session_;
    RenderingClock& clock_;
    std::map<const PageData*, std::vector<uchar>> replaced_;
    std::vector<hostsdk::SnapshotRequest> requests_;
    int32 failuresLeft_ = 0;
    int32 fillsLeft_ = 0;
    int32 exports_ = 0;
};

}  // namespace sim
