/*
 * Puts the layout model behind the host interfaces. Each class here adapts one interface to a
 * LayoutNode, the LayoutModel or one of its vectors, and the Add functions at the end attach these
 * adapters to the bosses of the document, spreads, layers, nodes and anchors. The model itself
 * lives inside LayoutModelHolder on the document boss; AddLayoutInterfaces adds that holder before
 * the lists that keep references into it, and LayoutOf later finds it again from a document or
 * from a database's root boss. Each overriding method first asks hostsdk::HostCallFails with its
 * own name, and when that is true it returns 0, -1, kInvalidUID, nullptr or an empty value, or for
 * a void method returns without acting. Adapters hold references, not copies, so each call answers
 * from the model's current state.
 */
#include <memory>

#include "DataBase.h"
#include "FaultInjection.h"
#include "IGeometry.h"
#include "IGraphicFrameData.h"
#include "IHierarchy.h"
#include "ILayers.h"
#include "IMasterSpreadList.h"
#include "IOwnedItemStrand.h"
#include "IPageList.h"
#include "ISpreadList.h"
#include "IStoryList.h"
#include "ITransform.h"
#include "InterfacePtr.h"
#include "document/Document.h"
#include "layout/LayoutParts.h"

namespace sim {
namespace {

// A private interface under kLayoutModelIID through which LayoutOf finds the document's model;
// LayoutModelHolder is the implementation shown here.
class ILayoutModelHolder : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kLayoutModelIID;
    virtual LayoutModel& Model() = 0;
};

class LayoutModelHolder final : public HostImpl<ILayoutModelHolder> {
public:
    // The model is built here from layout and db and owned as a member, so it lives exactly as
    // long as this holder.
    LayoutModelHolder(Boss& boss, const LayoutData& layout, DataBase& db)
        : HostImpl(boss), model_(layout, db) {}
    LayoutModel& Model() override { return model_; }

private:
    LayoutModel model_;
};

class SpreadList final : public HostImpl<ISpreadList> {
public:
    // spreads_ refers to the model's own vector, so spreads added or removed later are seen by the
    // next call.
    SpreadList(Boss& boss, const std::vector<LayoutNode*>& spreads)
        : HostImpl(boss), spreads_(spreads) {}
    int32 GetSpreadCount() override {
        if (hostsdk::HostCallFails("ISpreadList::GetSpreadCount")) return 0;
        return static_cast<int32>(spreads_.size());
    }
    UID GetNthSpreadUID(int32 index) override {
        if (hostsdk::HostCallFails("ISpreadList::GetNthSpreadUID")) return kInvalidUID;
        // An out-of-range index, negative ones included, gives kInvalidUID instead of reading the
        // vector; the other list adapters guard their indexes the same way.
        return index >= 0 && static_cast<size_t>(index) < spreads_.size()
                   ? spreads_[static_cast<size_t>(index)]->Uid()
                   : kInvalidUID;
    }

private:
    const std::vector<LayoutNode*>& spreads_;
};

class MasterSpreadList final : public HostImpl<IMasterSpreadList> {
public:
    MasterSpreadList(Boss& boss, const std::vector<LayoutNode*>& masters)
        : HostImpl(boss), masters_(masters) {}
    int32 GetMasterSpreadCount() override {
        if (hostsdk::HostCallFails("IMasterSpreadList::GetMasterSpreadCount")) return 0;
        return static_cast<int32>(masters_.size());
    }
    UID GetNthMasterSpreadUID(int32 index) override {
        if (hostsdk::HostCallFails("IMasterSpreadList::GetNthMasterSpreadUID")) {
            return kInvalidUID;
        }
        return index >= 0 && static_cast<size_t>(index) < masters_.size()
                   ? masters_[static_cast<size_t>(index)]->Uid()
                   : kInvalidUID;
    }

private:
    const std::vector<LayoutNode*>& masters_;
};

class PageList final : public HostImpl<IPageList> {
public:
    PageList(Boss& boss, const LayoutModel& model)
        : HostImpl(boss), model_(model), pages_(model.Pages()) {}
    int32 GetPageCount() override {
        if (hostsdk::HostCallFails("IPageList::GetPageCount")) return 0;
        return static_cast<int32>(pages_.size());
    }
    UID GetNthPageUID(int32 index) override {
        if (hostsdk::HostCallFails("IPageList::GetNthPageUID")) return kInvalidUID;
        return index >= 0 && static_cast<size_t>(index) < pages_.size()
                   ? pages_[static_cast<size_t>(index)]->Uid()
                   : kInvalidUID;
    }
    // The bool16 argument is ignored; the answer is whatever LayoutModel::PageIndex gives for the
    // UID.
    int32 GetPageIndex(UID page, bool16) override {
        if (hostsdk::HostCallFails("IPageList::GetPageIndex")) return -1;
        return model_.PageIndex(page);
    }

private:
    const LayoutModel& model_;
    const std::vector<LayoutNode*>& pages_;
};

class StoryList final : public HostImpl<IStoryList> {
public:
    StoryList(Boss& boss, const LayoutModel& model, IDataBase* db)
        : HostImpl(boss), model_(model), db_(db) {}
    int32 GetStoryCount() override {
        if (hostsdk::HostCallFails("IStoryList::GetStoryCount")) return 0;
        return static_cast<int32>(model_.Stories().size());
    }
    UIDRef GetNthStoryRef(int32 index) override {
        if (hostsdk::HostCallFails("IStoryList::GetNthStoryRef")) return UIDRef();
        if (index < 0 || static_cast<size_t>(index) >= model_.Stories().size()) return UIDRef();
        // The reference pairs the story's UID with the database given at construction, so StoryOf
        // can later resolve it back to the StoryModel through that database.
        return UIDRef(db_, model_.Stories()[static_cast<size_t>(index)]->Uid());
    }

private:
    const LayoutModel& model_;
    IDataBase* db_;
};

class Hierarchy final : public HostImpl<IHierarchy> {
public:
    Hierarchy(Boss& boss, LayoutNode& node) : HostImpl(boss), node_(node) {}
    // Exposed so that NodeOfHierarchy can map an interface pointer back to its node.
    LayoutNode& Node() const { return node_; }
    int32 GetChildCount() override {
        if (hostsdk::HostCallFails("IHierarchy::GetChildCount")) return 0;
        return static_cast<int32>(node_.children.size());
    }
    IHierarchy* QueryChild(int32 index) override {
        if (hostsdk::HostCallFails("IHierarchy::QueryChild")) return nullptr;
        if (index < 0 || static_cast<size_t>(index) >= node_.children.size()) return nullptr;
        // The child's IHierarchy comes from its own boss's QueryInterface under this interface's
        // default IID, and is cast from whatever that returns.
        return static_cast<IHierarchy*>(
            node_.children[static_cast<size_t>(index)]->boss->QueryInterface(kDefaultIID));
    }
    UID GetParentUID() override {
        if (hostsdk::HostCallFails("IHierarchy::GetParentUID")) return kInvalidUID;
        return node_.parent ? node_.parent->Uid() : kInvalidUID;
    }
    UID GetSpreadLayerUID() override {
        if (hostsdk::HostCallFails("IHierarchy::GetSpreadLayerUID")) return kInvalidUID;
        // A spread itself, whose spread is itself, and a page report no spread layer; every other
        // node reports the layer stored on it.
        return node_.spread == &node_ || node_.classID == kPageBoss ? kInvalidUID : node_.layer;
    }

private:
    LayoutNode& node_;
};

class Geometry final : public HostImpl<IGeometry> {
public:
    Geometry(Boss& boss, const LayoutNode& node) : HostImpl(boss), node_(node) {}
    PMRect GetBoundingBox(const PMMatrix& innerTo) override {
        if (hostsdk::HostCallFails("IGeometry::GetBoundingBox")) return PMRect();
        // The node's inner bounds are mapped through the caller's matrix, so an identity matrix
        // gives the bounds in the node's own coordinates.
        return innerTo.TransformBounds(node_.inner);
    }
    PMMatrix InnerToParentMatrix() override {
        if (hostsdk::HostCallFails("IGeometry::InnerToParentMatrix")) return PMMatrix();
        return node_.innerToParent;
    }

private:
    const LayoutNode& node_;
};

class Transform final : public HostImpl<ITransform> {
public:
    Transform(Boss& boss, const LayoutNode& node) : HostImpl(boss), node_(node) {}
    PMMatrix InnerToPasteboardMatrix() override {
        if (hostsdk::HostCallFails("ITransform::InnerToPasteboardMatrix")) return PMMatrix();
        return node_.innerToPasteboard;
    }
    // Maps a point given in parent coordinates through the parent's inner-to-pasteboard matrix; a
    // node without a parent leaves the point unchanged.
    void TransformParentPointToPasteboard(PMPoint& point) override {
        if (hostsdk::HostCallFails("ITransform::TransformParentPointToPasteboard")) return;
        // A spread's parent is the pasteboard itself.
        if (node_.parent) point = node_.parent->innerToPasteboard.Transform(point);
    }

private:
    const LayoutNode& node_;
};

// Has no methods of its own; pages carry it under IPageCandidate's IID.
class PageCandidate final : public HostImpl<IPageCandidate> {
public:
    using HostImpl::HostImpl;
};

class MasterSpread final : public HostImpl<IMasterSpread> {
public:
    MasterSpread(Boss& boss, const LayoutNode& node) : HostImpl(boss), node_(node) {}
    int32 GetMasterPageCount() override {
        if (hostsdk::HostCallFails("IMasterSpread::GetMasterPageCount")) return 0;
        // Counts only direct children of class kPageBoss, so items on the master spread that are
        // not pages are skipped.
        int32 pages = 0;
        for (const LayoutNode* child : node_.children) {
            pages += child->classID == kPageBoss ? 1 : 0;
        }
        return pages;
    }

private:
    const LayoutNode& node_;
};

class GraphicFrameData final : public HostImpl<IGraphicFrameData> {
public:
    GraphicFrameData(Boss& boss, const LayoutNode& node) : HostImpl(boss), node_(node) {}
    UID GetMultiColumnItemUID() override {
        if (hostsdk::HostCallFails("IGraphicFrameData::GetMultiColumnItemUID")) return kInvalidUID;
        // The first direct child of class kMultiColumnItemBoss is returned; a frame without one
        // gives kInvalidUID.
        for (const LayoutNode* child : node_.children) {
            if (child->classID == kMultiColumnItemBoss) return child->Uid();
        }
        return kInvalidUID;
    }

private:
    const LayoutNode& node_;
};

class TextInset final : public HostImpl<ITextInset> {
public:
    TextInset(Boss& boss, LayoutModel& model, LayoutNode& node)
        : HostImpl(boss), model_(model), node_(node) {}
    PMRect GetInsetRect() override {
        if (hostsdk::HostCallFails("ITextInset::GetInsetRect")) return PMRect();
        return node_.inset;
    }
    void SetInset(PMReal inset) override {
        if (hostsdk::HostCallFails("ITextInset::SetInset")) return;
        // A single value becomes the same inset on all four sides. Both setters go through
        // LayoutModel::SetInset instead of writing node_.inset directly.
        model_.SetInset(node_, PMRect(inset, inset, inset, inset));
    }
    void SetInsetRect(const PMRect& inset) override {
        if (hostsdk::HostCallFails("ITextInset::SetInsetRect")) return;
        model_.SetInset(node_, inset);
    }

private:
    LayoutModel& model_;
    LayoutNode& node_;
};

// A spread's layer: its items lie in the spread's coordinates.
class LayerTransform final : public HostImpl<ITransform> {
public:
    LayerTransform(Boss& boss, const LayoutNode& spread) : HostImpl(boss), spread_(spread) {}
    PMMatrix InnerToPasteboardMatrix() override {
        if (hostsdk::HostCallFails("ITransform::InnerToPasteboardMatrix")) return PMMatrix();
        return spread_.innerToPasteboard;
    }
    // The layer's parent is the spread, so a parent point is always mapped by the spread's matrix,
    // with no parent check as in Transform.
    void TransformParentPointToPasteboard(PMPoint& point) override {
        if (hostsdk::HostCallFails("ITransform::TransformParentPointToPasteboard")) return;
        point = spread_.innerToPasteboard.Transform(point);
    }

private:
    const LayoutNode& spread_;
};

class Spread final : public HostImpl<ISpread> {
public:
    Spread(Boss& boss, Boss& layer, Boss& documentLayer)
        : HostImpl(boss), layer_(layer), documentLayer_(documentLayer) {}
    IPMUnknown* QueryLayer(IDocumentLayer* layer, bool16 guides) override {
        if (hostsdk::HostCallFails("ISpread::QueryLayer")) return nullptr;
        // A request with guides set, a null layer, or a layer whose boss is not the document layer
        // given at construction gets nullptr.
        if (guides || !layer || BossOf(layer) != &documentLayer_) return nullptr;
        // Share wraps the layer boss and forget() releases the pointer from that wrapper, so the
        // caller receives it.
        return InterfacePtr<IPMUnknown>::Share(&layer_).forget();
    }

private:
    Boss& layer_;
    Boss& documentLayer_;
};

class DocumentLayer final : public HostImpl<IDocumentLayer> {
public:
    using HostImpl::HostImpl;
    PMString GetName() override {
        if (hostsdk::HostCallFails("IDocumentLayer::GetName")) return PMString();
        // Every DocumentLayer reports the same fixed name.
        return PMString("Layer 1");
    }
};

class DocumentLayerList final : public HostImpl<IDocumentLayerList> {
public:
    DocumentLayerList(Boss& boss, Boss& layer) : HostImpl(boss), layer_(layer) {}
    int32 GetLayerCount() override {
        if (hostsdk::HostCallFails("IDocumentLayerList::GetLayerCount")) return 0;
        return 1;
    }
    IPMUnknown* QueryNthLayer(int32 index) override {
        if (hostsdk::HostCallFails("IDocumentLayerList::QueryNthLayer")) return nullptr;
        // The list holds exactly one layer, so only index 0 returns it; any other index gives
        // nullptr.
        return index == 0 ? InterfacePtr<IPMUnknown>::Share(&layer_).forget() : nullptr;
    }

private:
    Boss& layer_;
};

class OwnedItem final : public HostImpl<IOwnedItem> {
public:
    OwnedItem(Boss& boss, const LayoutNode& anchor) : HostImpl(boss), anchor_(anchor) {}
    UID GetStoryUID() override {
        if (hostsdk::HostCallFails("IOwnedItem::GetStoryUID")) return kInvalidUID;
        // anchor_.story is read at each call, so the anchor must name a story whenever this is
        // asked.
        return anchor_.story->Uid();
    }

private:
    const LayoutNode& anchor_;  // its story changes when the story's text moves
};

}  // namespace

// Every node gets hierarchy, geometry and transform. The class ID then adds at most one more
// group: pages a page candidate, master spreads a page count, spline items frame data plus a text
// inset when they hold text, and multi-column and frame items whatever AddTextFrameInterfaces
// adds.
void AddNodeInterfaces(LayoutModel& model, LayoutNode& node) {
    Boss& boss = *node.boss;
    boss.Add<Hierarchy>(IHierarchy::kDefaultIID, node);
    boss.Add<Geometry>(IGeometry::kDefaultIID, node);
    boss.Add<Transform>(ITransform::kDefaultIID, node);
    switch (boss.GetClassID()) {
        case kPageBoss:
            boss.Add<PageCandidate>(IPageCandidate::kDefaultIID);
            break;
        case kMasterSpreadBoss:
            boss.Add<MasterSpread>(IMasterSpread::kDefaultIID, node);
            break;
        case kSplineItemBoss:
            boss.Add<GraphicFrameData>(IGraphicFrameData::kDefaultIID, node);
            if (node.kind == ItemData::Kind::kText) {
                boss.Add<TextInset>(ITextInset::kDefaultIID, model, node);
            }
            break;
        case kMultiColumnItemBoss:
        case kFrameItemBoss:
            AddTextFrameInterfaces(model, node);
            break;
        default:
            break;
    }
}

// Only a boss of class kSpreadBoss gets ISpread, tied to this layer and the model's document
// layer; the layer gets LayerTransform whatever the spread's class.
void AddSpreadInterfaces(LayoutModel& model, LayoutNode& spread, Boss& layer) {
    if (spread.classID == kSpreadBoss) {
        spread.boss->Add<Spread>(ISpread::kDefaultIID, layer, model.DocumentLayer());
    }
    layer.Add<LayerTransform>(ITransform::kDefaultIID, spread);
}

void AddAnchorInterfaces(const LayoutNode& anchor) {
    anchor.boss->Add<OwnedItem>(IOwnedItem::kDefaultIID, anchor);
}

void AddDocumentLayerInterfaces(Boss& layer) {
    layer.Add<DocumentLayer>(IDocumentLayer::kDefaultIID);
}

// The holder goes on first because every list below is built from the model it owns. SpreadList
// and MasterSpreadList keep references to the model's vectors, PageList and StoryList to the model
// itself, and the returned reference stays valid as long as the holder does.
LayoutModel& AddLayoutInterfaces(Document& document, const LayoutData& layout) {
    Boss& documentBoss = document.DocumentBoss();
    DataBase& db = document.GetDataBase();
    LayoutModel& model = documentBoss.Add<LayoutModelHolder>(kLayoutModelIID, layout, db).Model();
    documentBoss.Add<SpreadList>(ISpreadList::kDefaultIID, model.Spreads());
    documentBoss.Add<MasterSpreadList>(IMasterSpreadList::kDefaultIID, model.MasterSpreads());
    documentBoss.Add<PageList>(IPageList::kDefaultIID, model);
    documentBoss.Add<StoryList>(IStoryList::kDefaultIID, model, &db);
    documentBoss.Add<DocumentLayerList>(IDocumentLayerList::kDefaultIID, model.DocumentLayer());
    AddLinkManager(model, documentBoss, db);
    return model;
}

LayoutNode* NodeOfHierarchy(IHierarchy* hierarchy) {
    // Works only for IHierarchy objects made by Hierarchy above; any other implementation gives
    // nullptr.
    auto* found = dynamic_cast<Hierarchy*>(hierarchy);
    return found ? &found->Node() : nullptr;
}

LayoutModel* LayoutOf(Document& document) {
    auto* holder = document.DocumentBoss().Find<ILayoutModelHolder>();
    return holder ? &holder->Model() : nullptr;
}

LayoutModel* LayoutOf(IDataBase* db) {
    auto* database = dynamic_cast<DataBase*>(db);
    // The model is reached through the database's root boss. A database that is not a DataBase, a
    // root UID with no boss, or a root without a holder all give nullptr.
    Boss* root = database ? database->Find(database->GetRootUID()) : nullptr;
    auto* holder = root ? root->Find<ILayoutModelHolder>() : nullptr;
    return holder ? &holder->Model() : nullptr;
}

// Gives null when the database carries no layout model; otherwise it gives whatever
// LayoutModel::Node returns for the UID.
LayoutNode* NodeOf(const UIDRef& object) {
    LayoutModel* model = LayoutOf(object.GetDataBase());
    return model ? model->Node(object.GetUID()) : nullptr;
}

// Same lookup as NodeOf, but through the model's stories instead of its nodes.
StoryModel* StoryOf(const UIDRef& story) {
    LayoutModel* model = LayoutOf(story.GetDataBase());
    return model ? model->Story(story.GetUID()) : nullptr;
}

}  // namespace sim
