#pragma once
// Snippets' small layout toolkit: new documents and their layout windows, a spread's layer, and
// rectangle and text frames on it.
#include "K2Memory.h"
#include "PMRect.h"
#include "UIDRef.h"

class IGraphicFrameData;

class SDKLayoutHelper : public K2Allocated {
public:
    virtual ~SDKLayoutHelper() = default;

    // A new document of pages width by height points (the mode and the three numbers for the
    // host's new-document command: pages, pages per spread, facing pages), or UIDRef::gNull.
    UIDRef CreateDocument(int32 mode, const PMReal& width, const PMReal& height, int32 pages,
                          int32 pagesPerSpread, int32 facingPages);
    // 0 when the window opened, 1 otherwise.
    ErrorCode OpenLayoutWindow(const UIDRef& document);
    // The spread's part of the document's active layer (guides when the flag is set).
    UIDRef GetSpreadLayerRef(const UIDRef& spread, bool16 guides);
    UIDRef CreateRectangleFrame(const UIDRef& parent, const PMRect& bounds);
    // A text frame under the parent from bounds in the parent's coordinates, with the given
    // number of columns (0: the host's); story receives the frame's story when given.
    UIDRef CreateTextFrame(const UIDRef& parent, const PMRect& bounds, int32 columns,
                           bool16 vertical, UIDRef* story, int16 plainFrame);
    // The story the text frame shows.
    UIDRef GetTextModelRef(IGraphicFrameData* frame);
};
