/*
 * Puts host utility interfaces on the session's utility boss; each method finds the open
 * document's layout model through the database of the reference, hierarchy or document it is
 * handed, and answers from it or changes it. Every method first calls HostCallFails with its own
 * name and, when that reports a failure, returns its failure value before touching any model.
 * AddLayoutUtilities registers all of them except the text frame utility, which AddTextFrameUtils
 * registers separately because it needs the command recorder.
 */
#include "FaultInjection.h"
#include "IHierarchy.h"
#include "ILayers.h"
#include "ILayoutUtilities.h"
#include "IPageItemUtilities.h"
#include "ITextUtilities.h"
#include "Session.h"
#include "commands/Commands.h"
#include "layout/LayoutParts.h"

namespace sim {
namespace {

class OwningPageUtils final : public HostImpl<IOwningPageUtils> {
public:
    using HostImpl::HostImpl;
    // Goes from the hierarchy interface to its node, from the node's database to the layout, then
    // asks the layout for the page whose pasteboard box holds the node's centre; a null at any
    // step gives kInvalidUID.
    UID GetOwningPageUID(IHierarchy* item, int32) override {
        if (hostsdk::HostCallFails("IOwningPageUtils::GetOwningPageUID")) return kInvalidUID;
        LayoutNode* node = NodeOfHierarchy(item);
        LayoutModel* model = node ? LayoutOf(node->boss->GetDataBase()) : nullptr;
        LayoutNode* page = model ? model->OwningPage(*node) : nullptr;
        return page ? page->Uid() : kInvalidUID;
    }
};

class SpreadBoundsUtils final : public HostImpl<ISpreadBoundsUtils> {
public:
    using HostImpl::HostImpl;
    PMRect GetSpreadBounds(const UIDRef& spread, const TransformRecord& transform, int32) override {
        if (hostsdk::HostCallFails("ISpreadBoundsUtils::GetSpreadBounds")) return PMRect();
        LayoutModel* model = LayoutOf(spread.GetDataBase());
        LayoutNode* node = model ? model->Node(spread.GetUID()) : nullptr;
        // Only a node that is its own spread passes, so a page, item or unknown UID gives an empty
        // rect.
        if (!node || node->spread != node) return PMRect();
        // The spread's inner bounds go first to pasteboard coordinates, then through the caller's
        // matrix.
        return transform.matrix.TransformBounds(
            node->innerToPasteboard.TransformBounds(node->inner));
    }
};

class ActiveDocumentUtils final : public HostImpl<IActiveDocumentUtils> {
public:
    ActiveDocumentUtils(Boss& boss, Session& session) : HostImpl(boss), session_(session) {}
    IDocument* GetActiveContextDocument() override {
        if (hostsdk::HostCallFails("IActiveDocumentUtils::GetActiveContextDocument")) {
            return nullptr;
        }
        // The front document of the session; with none open the answer is null.
        Document* front = session_.FrontDocument();
        return front ? front->DocumentBoss().Find<IDocument>() : nullptr;
    }

private:
    Session& session_;
};

class TextFrameTestUtils final : public HostImpl<ITextFrameTestUtils> {
public:
    using HostImpl::HostImpl;
    bool16 IsTextFrame(const UIDRef& item) override {
        if (hostsdk::HostCallFails("ITextFrameTestUtils::IsTextFrame")) return 0;
        const LayoutNode* node = NodeOf(item);
        // A node counts as a text frame exactly when TextContentOf finds a multi-column item in
        // it.
        return node && TextContentOf(*node);
    }
};

// The parent of a new page item: a spread layer of an open document.
LayoutModel* ModelOfLayer(const UIDRef& layer) {
    // Null both when the database holds no layout and when the UID is no spread layer there, for
    // example the document's one layer.
    LayoutModel* model = LayoutOf(layer.GetDataBase());
    return model && model->SpreadOfLayer(layer.GetUID()) ? model : nullptr;
}

class RectangleFrameUtils final : public HostImpl<IRectangleFrameUtils> {
public:
    using HostImpl::HostImpl;
    UIDRef CreateRectangleFrame(const UIDRef& parent, const PMRect& bounds, int32, int32,
                                const TransformRecord& space) override {
        if (hostsdk::HostCallFails("IRectangleFrameUtils::CreateRectangleFrame")) return UIDRef();
        LayoutModel* model = ModelOfLayer(parent);
        // Only pasteboard and parent space are accepted; the parent is a spread layer, so parent
        // space is the spread's own coordinates.
        if (!model || (space.space != kPasteboardSpace && space.space != kParentSpace)) {
            return UIDRef();
        }
        // ModelOfLayer already found a spread for this layer, so the lookup is not null here.
        const LayoutNode& spread = *model->SpreadOfLayer(parent.GetUID());
        // The bounds go through the record's matrix first; pasteboard bounds then go back through
        // the spread's inverse transform, because AddRectangle takes spread coordinates. If the
        // spread sits 500 points down the pasteboard, a box top of 520 becomes 20.
        PMRect box = space.matrix.TransformBounds(bounds);
        if (space.space == kPasteboardSpace) {
            box = spread.innerToPasteboard.Inverse().TransformBounds(box);
        }
        // Null when AddRectangle finds the bounds unsound on that spread.
        LayoutNode* frame = model->AddRectangle(parent.GetUID(), box);
        return frame ? UIDRef(parent.GetDataBase(), frame->Uid()) : UIDRef();
    }
};

class TextFrameUtils final : public HostImpl<ITextFrameUtils> {
public:
    TextFrameUtils(Boss& boss, Commands& commands) : HostImpl(boss), commands_(commands) {}
    ErrorCode CreateTextFrame(const UIDRef& parent, UIDRef& newFrame,
                              const PMRect& pasteboardBounds, int32, int32 horizontal,
                              int32 frameGrid, int16 plainFrame, ClassID columnClass) override {
        if (hostsdk::HostCallFails("ITextFrameUtils::CreateTextFrame")) return kFailure;
        // This host lays out no frame grids, but a test must see what the frame was asked for.
        commands_.RecordNewTextFrame(NewTextFrameSettings{frameGrid, plainFrame});
        LayoutModel* model = ModelOfLayer(parent);
        // Only horizontal frames whose columns are frame items are made.
        if (!model || horizontal != 1 || columnClass != kFrameItemBoss) return kFailure;
        LayoutNode* frame = model->AddTextFrame(parent.GetUID(), pasteboardBounds);
        if (!frame) return kFailure;
        newFrame = UIDRef(parent.GetDataBase(), frame->Uid());
        return kSuccess;
    }

private:
    Commands& commands_;
};

class TextWrapUtils final : public HostImpl<ITextWrapUtils> {
public:
    using HostImpl::HostImpl;
    int32 GetWrapMode(const UIDRef& item) override {
        if (hostsdk::HostCallFails("ITextWrapUtils::GetWrapMode")) return 0;
        const LayoutNode* node = NodeOf(item);
        return node ? node->wrap : 0;
    }
    ErrorCode SetWrapMode(const UIDList& items, int32 mode, int32, int32) override {
        if (hostsdk::HostCallFails("ITextWrapUtils::SetWrapMode")) return kFailure;
        LayoutModel* model = LayoutOf(items.GetDataBase());
        // An empty list or a mode outside 0 to kHighestWrapMode fails with nothing changed.
        if (!model || items.Length() == 0 || mode < 0 || mode > kHighestWrapMode) return kFailure;
        std::vector<LayoutNode*> nodes;
        // Every UID is resolved before any change, so one unknown or removed item fails the whole
        // call untouched.
        for (int32 i = 0; i < items.Length(); ++i) {
            LayoutNode* node = model->Node(items.At(i));
            if (!node) return kFailure;
            nodes.push_back(node);
        }
        ErrorCode status = kSuccess;
        // A refusal does not stop the loop: the other items still change, and the result is
        // kFailure if any item refused.
        for (LayoutNode* node : nodes) {
            if (model->SetWrap(*node, mode) != kSuccess) status = kFailure;
        }
        return status;
    }
};

class LayerUtils final : public HostImpl<ILayerUtils> {
public:
    using HostImpl::HostImpl;
    IDocumentLayer* QueryActiveLayer(IDocument* document) override {
        if (hostsdk::HostCallFails("ILayerUtils::QueryActiveLayer")) return nullptr;
        Boss* boss = BossOf(document);
        LayoutModel* model = boss ? LayoutOf(boss->GetDataBase()) : nullptr;
        // A document has one layer, and new items go to it.
        return model ? static_cast<IDocumentLayer*>(
                           model->DocumentLayer().QueryInterface(IDocumentLayer::kDefaultIID))
                     : nullptr;
    }
};

// This host keeps no tables.
class TableUtils final : public HostImpl<ITableUtils> {
public:
    using HostImpl::HostImpl;
    ErrorCode InsertTable(ITextModel*, int32, int32, int32, int32, PMReal, PMReal, ClassID, int32,
                          UID*) override {
        if (hostsdk::HostCallFails("ITableUtils::InsertTable")) return kFailure;
        // No table is ever inserted, whether or not the fault fires.
        return kFailure;
    }
};

}  // namespace

void AddLayoutUtilities(Session& session) {
    session.Utils().Add<OwningPageUtils>(IOwningPageUtils::kDefaultIID);
    session.Utils().Add<SpreadBoundsUtils>(ISpreadBoundsUtils::kDefaultIID);
    session.Utils().Add<ActiveDocumentUtils>(IActiveDocumentUtils::kDefaultIID, session);
    session.Utils().Add<TextFrameTestUtils>(ITextFrameTestUtils::kDefaultIID);
    session.Utils().Add<RectangleFrameUtils>(IRectangleFrameUtils::kDefaultIID);
    session.Utils().Add<TextWrapUtils>(ITextWrapUtils::kDefaultIID);
    session.Utils().Add<LayerUtils>(ILayerUtils::kDefaultIID);
    session.Utils().Add<TableUtils>(ITableUtils::kDefaultIID);
    // The story-link utility is registered on the same session.
    AddStoryLinkUtilities(session);
}

void AddTextFrameUtils(Commands& commands) {
    commands.GetSession().Utils().Add<TextFrameUtils>(ITextFrameUtils::kDefaultIID, commands);
}

}  // namespace sim
