/*
 * Non-finite, zero or negative values give the fallback; the rest is clamped, so 5000 gives 2400.
 */
#include "common/RenderResolution.h"

#include <algorithm>
#include <cmath>

double UsableRenderResolution(double stored) {
    if (!std::isfinite(stored) || stored <= 0) return kFallbackRenderResolution;
    return std::clamp(stored, kMinimumRenderResolution, kMaximumRenderResolution);
}
