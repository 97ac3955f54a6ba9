/*
 * Rounds a rectangle outward to the smallest rectangle with whole-number edges that holds it, and
 * gives a negative width or height as positive.
 */
#include "CGGeometry.h"

#include <cmath>
#include <utility>

extern "C" CGRect CGRectIntegral(CGRect rect) {
    double x0 = rect.origin.x, x1 = rect.origin.x + rect.size.width;
    double y0 = rect.origin.y, y1 = rect.origin.y + rect.size.height;
    // Negative sizes put the far edge first, so swapping keeps floor on the low edge and ceil on
    // the high one.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Example: origin 1.5 and width -2 give edges -0.5 and 1.5, which round to -1 and 2, so the
    // result has origin -1 and width 3.
    x0 = std::floor(x0);
    y0 = std::floor(y0);
    x1 = std::ceil(x1);
    y1 = std::ceil(y1);
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
