/*
 * Wraps the host's commands and utilities that the snippets use for layout: making a document and
 * opening its window, finding a spread's layer, and making rectangle and text frames on it. Each
 * step checks its interface or command result and returns UIDRef::gNull or kFailure on the first
 * thing missing, so callers test the result rather than catch errors. A new document's spread
 * layer comes from GetSpreadLayerRef and serves as the parent for the frame creators.
 */
#include "snippets/SDKLayoutHelper.h"

#include "CmdUtils.h"
#include "IDocument.h"
#include "IDocumentCommands.h"
#include "IGraphicFrameData.h"
#include "ILayers.h"
#include "IMultiColumnItem.h"
#include "IPageItemUtilities.h"
#include "ITransform.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "UtilsBoss.h"

namespace {
// Pages at least this much wider than high (allowing for rounding) lie across.
constexpr PMReal kOrientationTolerance = 0.00000001;
constexpr int32 kGraphicFrameKind = 2;
constexpr ClassID kFrameItemClass = 0x227;
constexpr ClassID kOpenLayoutWindowCmdClass = 0x1D01C;
}  // namespace

UIDRef SDKLayoutHelper::CreateDocument(int32 mode, const PMReal& width, const PMReal& height,
                                       int32 pages, int32 pagesPerSpread, int32 facingPages) {
    InterfacePtr<ICommand> command;
    {
        InterfacePtr<INewDocUtils> utils(UtilsBoss::QueryUtils<INewDocUtils>());
        // The utilities are released at the end of this block; only the command is kept.
        if (utils) command.reset(utils->QueryNewDocCommand(mode, 0, 0));
    }
    if (!command) return UIDRef::gNull;
    InterfacePtr<INewDocCmdData> data(command, UseDefaultIID());
    if (!data) return UIDRef::gNull;
    data->SetCreateFlags(0);
    data->SetPageSize(PageSizeRecord{width, height, 1.0, 1.0, 0});
    // Pages count as wide when the width reaches the height within the tolerance: 612 by 792 is
    // not wide, but 792 by 612 is.
    data->SetWide(width >= height - kOrientationTolerance ? 1 : 0);
    // Each margin is a twentieth of the page side: 612 by 792 gives 30.6 at left and right and
    // 39.6 at top and bottom.
    data->SetMargins(width / 20, height / 20, width / 20, height / 20);
    data->SetNumberOfPages(pages);
    data->SetPagesPerSpread(pagesPerSpread);
    data->SetFacingPages(facingPages);
    if (CmdUtils::ProcessCommand(command.get()) != kSuccess) return UIDRef::gNull;
    const UIDList& made = command->GetItemList();
    // The new document is the first item the command made; a command that made nothing counts as
    // failure.
    return made.Length() > 0 ? made.GetRef(0) : UIDRef::gNull;
}

ErrorCode SDKLayoutHelper::OpenLayoutWindow(const UIDRef& document) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kOpenLayoutWindowCmdClass));
    if (!command) return kFailure;
    command->SetItemList(UIDList(document));
    InterfacePtr<IOpenLayoutWinCmdData> data(command, UseDefaultIID());
    if (!data) return kFailure;
    if (CmdUtils::ProcessCommand(command.get()) != kSuccess) return kFailure;
    InterfacePtr<IPMUnknown> window(data->QueryNewWindow());
    // Success requires that the command also made a window with the window interface; a processed
    // command without one is a failure.
    return InterfacePtr<IWindow>(window, UseDefaultIID()) ? kSuccess : kFailure;
}

UIDRef SDKLayoutHelper::GetSpreadLayerRef(const UIDRef& spreadRef, bool16 guides) {
    IDataBase* db = spreadRef.GetDataBase();
    if (!db) return UIDRef::gNull;
    InterfacePtr<ISpread> spread(spreadRef, UseDefaultIID());
    if (!spread) return UIDRef::gNull;
    // The document is the root object of the spread's database.
    InterfacePtr<IDocument> document(db, db->GetRootUID(), UseDefaultIID());
    if (!document) return UIDRef::gNull;
    InterfacePtr<IDocumentLayer> layer;
    {
        InterfacePtr<ILayerUtils> utils(UtilsBoss::QueryUtils<ILayerUtils>());
        if (utils) layer.reset(utils->QueryActiveLayer(document.get()));
    }
    // Without an active layer, the document's first layer is used instead.
    if (!layer) {
        InterfacePtr<IDocumentLayerList> layers(document, UseDefaultIID());
        InterfacePtr<IPMUnknown> first(layers ? layers->QueryNthLayer(0) : nullptr);
        layer = InterfacePtr<IDocumentLayer>(first, UseDefaultIID());
        if (!layer) return UIDRef::gNull;
    }
    InterfacePtr<IPMUnknown> spreadLayer(spread->QueryLayer(layer.get(), guides));
    return spreadLayer ? GetUIDRef(spreadLayer.get()) : UIDRef::gNull;
}

UIDRef SDKLayoutHelper::CreateRectangleFrame(const UIDRef& parent, const PMRect& bounds) {
    InterfacePtr<IRectangleFrameUtils> utils(UtilsBoss::QueryUtils<IRectangleFrameUtils>());
    if (!utils) return UIDRef::gNull;
    // The identity matrix in parent space places the frame at the bounds exactly as given, in the
    // parent's coordinates.
    const TransformRecord inParent{kParentSpace, PMMatrix(1, 0, 0, 1, 0, 0)};
    return utils->CreateRectangleFrame(parent, bounds, kGraphicFrameKind, 1, inParent);
}

UIDRef SDKLayoutHelper::CreateTextFrame(const UIDRef& parent, const PMRect& bounds, int32 columns,
                                        bool16 vertical, UIDRef* story, int16 plainFrame) {
    if (!parent.GetDataBase()) return UIDRef::gNull;
    InterfacePtr<ITransform> transform(parent, UseDefaultIID());
    if (!transform) return UIDRef::gNull;
    PMPoint topLeft(bounds.Left(), bounds.Top());
    PMPoint bottomRight(bounds.Right(), bounds.Bottom());
    // The text frame utility takes pasteboard coordinates, so both corners are moved out of the
    // parent's space first.
    transform->TransformParentPointToPasteboard(topLeft);
    transform->TransformParentPointToPasteboard(bottomRight);
    const PMRect onPasteboard(topLeft.X(), topLeft.Y(), bottomRight.X(), bottomRight.Y());
    UIDRef frame = UIDRef::gNull;
    {
        InterfacePtr<ITextFrameUtils> utils(UtilsBoss::QueryUtils<ITextFrameUtils>());
        if (!utils) return UIDRef::gNull;
        // The utility takes the opposite of the vertical flag: a horizontal frame (vertical 0)
        // passes 1.
        if (utils->CreateTextFrame(parent, frame, onPasteboard, 1, vertical == 0 ? 1 : 0, 0,
                                   plainFrame, kFrameItemClass) != kSuccess) {
            // On failure the frame is returned as the utility left it, without columns or story.
            return frame;
        }
    }
    InterfacePtr<IMultiColumnItem> content;
    if (InterfacePtr<IGraphicFrameData> frameData(frame, UseDefaultIID()); frameData) {
        content = InterfacePtr<IMultiColumnItem>(
            frame.GetDataBase(), frameData->GetMultiColumnItemUID(), UseDefaultIID());
    }
    // Columns are set only for a positive count and a frame whose multi-column item was found; 0
    // keeps the host's default.
    if (columns > 0 && content) {
        InterfacePtr<IColumnSettings> settings(content, UseDefaultIID());
        if (settings) settings->SetColumnCount(columns);
    }
    // The story is left untouched when the frame has no multi-column item.
    if (story && content) *story = UIDRef(parent.GetDataBase(), content->GetStoryUID());
    return frame;
}

UIDRef SDKLayoutHelper::GetTextModelRef(IGraphicFrameData* frame) {
    if (!frame) return UIDRef::gNull;
    const UID contentUID = frame->GetMultiColumnItemUID();
    // An invalid multi-column item or story returns UIDRef::gNull rather than a reference that
    // points to nothing.
    if (contentUID == kInvalidUID) return UIDRef::gNull;
    IDataBase* db = GetDataBase(frame);
    InterfacePtr<IMultiColumnItem> content(db, contentUID, UseDefaultIID());
    if (!content) return UIDRef::gNull;
    const UID story = content->GetStoryUID();
    return story == kInvalidUID ? UIDRef::gNull : UIDRef(db, story);
}
