#pragma once
// Where the sample snippets put the frames they make: on the first spread of a document they made,
// or beside a frame, on its layer.
#include "PMRect.h"
#include "UIDRef.h"
#include "snippets/SDKLayoutHelper.h"

// The pages of the documents the snippets make, in points.
inline constexpr PMReal kSnippetPageWidth = 612.0;
inline constexpr PMReal kSnippetPageHeight = 792.0;

// The layer of the document's first spread; false when the document has no database or no
// spreads, and so no place for a frame.
bool FirstSpreadLayer(SDKLayoutHelper& layout, const UIDRef& document, UIDRef& layer);

// A box of the frame's size whose left edge lies 10 points right of the frame's right edge, and
// the spread layer that holds the frame; false when the frame has no database, geometry or layer.
bool PlaceBeside(const UIDRef& graphicFrame, PMRect& box, UIDRef& layer);
