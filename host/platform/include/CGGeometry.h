#pragma once
// The CoreGraphics rectangle calls this system uses, for platforms without CoreGraphics.
#include "CFString.h"

typedef double CGFloat;
struct CGPoint {
    CGFloat x;
    CGFloat y;
};
struct CGSize {
    CGFloat width;
    CGFloat height;
};
struct CGRect {
    CGPoint origin;
    CGSize size;
};

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return CGRect{{x, y}, {width, height}};
}

extern "C" {
// The smallest rectangle with whole-number edges that holds the given one (standardised first).
HOSTPLATFORM_API CGRect CGRectIntegral(CGRect rect);
}
