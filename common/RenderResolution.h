#pragma once
// The resolution the renderings use for a stored one: the stored text is kept as the user typed
// it, so a value that is not a positive number falls back to 72 dpi, and the rest is kept
// between 1 and 2400 dpi, which bounds the renderings' size.
inline constexpr double kFallbackRenderResolution = 72.0;
inline constexpr double kMinimumRenderResolution = 1.0;
inline constexpr double kMaximumRenderResolution = 2400.0;

double UsableRenderResolution(double stored);
