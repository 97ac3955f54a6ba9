#include "FaultInjection.h"
#include "IHierarchy.h"
#include "ILayoutUtilities.h"
#include "Session.h"
#include "layout/LayoutParts.h"

namespace sim {
namespace {

class OwningPageUtils final : public HostImpl<IOwningPageUtils> {
public:
    using HostImpl::HostImpl;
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
        if (!node || node->spread != node) return PMRect();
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
        Document* front = session_.FrontDocument();
        return front ? front->DocumentBoss().Find<IDocument>() : nullptr;
    }

private:
    Session& session_;
};

}  // namespace

void AddLayoutUtilities(Session& session) {
    session.Utils().Add<OwningPageUtils>(IOwningPageUtils::kDefaultIID);
    session.Utils().Add<SpreadBoundsUtils>(ISpreadBoundsUtils::kDefaultIID);
    session.Utils().Add<ActiveDocumentUtils>(IActiveDocumentUtils::kDefaultIID, session);
}

}  // namespace sim
