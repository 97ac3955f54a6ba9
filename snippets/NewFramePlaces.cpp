/*
 * Finds where the snippets put new frames: the first spread's layer of a document, or a box beside
 * an existing frame on the spread layer that holds it. Both report failure as false; PlaceBeside
 * fills the box before it checks the layer, so the box can be set even when it returns false.
 */
#include "snippets/NewFramePlaces.h"

#include "IGeometry.h"
#include "IHierarchy.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

namespace {
constexpr PMReal kGapBeside = 10;
}  // namespace

bool FirstSpreadLayer(SDKLayoutHelper& layout, const UIDRef& document, UIDRef& layer) {
    InterfacePtr<ISpreadList> spreads(document, UseDefaultIID());
    if (!document.GetDataBase() || !spreads) return false;
    // The first spread's layer is taken with the guides flag off, so the frame goes on the
    // ordinary layer rather than the guide layer.
    layer =
        layout.GetSpreadLayerRef(UIDRef(document.GetDataBase(), spreads->GetNthSpreadUID(0)), 0);
    return true;
}

bool PlaceBeside(const UIDRef& graphicFrame, PMRect& box, UIDRef& layer) {
    if (!graphicFrame.GetDataBase()) return false;
    InterfacePtr<IGeometry> geometry(graphicFrame, UseDefaultIID());
    if (!geometry) return false;
    const PMRect frame = geometry->GetBoundingBox(geometry->InnerToParentMatrix());
    // The shift is the frame's width plus the gap: a frame from x 100 to 200 gives a shift of 110
    // and a box from 210 to 310, with the same top and bottom.
    const PMReal shift = frame.Width() + kGapBeside;
    box = PMRect(frame.Left() + shift, frame.Top(), frame.Right() + shift, frame.Bottom());
    InterfacePtr<IHierarchy> hierarchy(graphicFrame, UseDefaultIID());
    const UID spreadLayer = hierarchy ? hierarchy->GetSpreadLayerUID() : kInvalidUID;
    if (spreadLayer == kInvalidUID) return false;
    layer = UIDRef(graphicFrame.GetDataBase(), spreadLayer);
    return true;
}
