/*
 * Builds the context object a snippet runner receives. It always answers the run-context
 * interface, which yields the session's active context, and it adds selection interfaces only for
 * what the offers name. OffersOfSelection derives those offers from the current selection, and
 * tables are never offered.
 */
#include "snippets/SnipRunContext.h"

#include "FaultInjection.h"
#include "ISnipRunContext.h"
#include "Session.h"

namespace sim {
namespace {

class SnipRunContext final : public HostImpl<ISnipRunContext> {
public:
    SnipRunContext(Boss& boss, Session& session) : HostImpl(boss), session_(session) {}
    IActiveContext* GetActiveContext() override {
        if (hostsdk::HostCallFails("ISnipRunContext::GetActiveContext")) return nullptr;
        return &session_.Context();
    }

private:
    Session& session_;
};

class SelectedLayoutItems final : public HostImpl<ISelectedLayoutItems> {
public:
    SelectedLayoutItems(Boss& boss, const Selection& selection)
        : HostImpl(boss), selection_(selection) {}
    UIDList GetSelectedItems(const int32& scope, const int32& filter) override {
        if (hostsdk::HostCallFails("ISelectedLayoutItems::GetSelectedItems")) return UIDList();
        // Only scope 1 with filter 0 yields items; every other combination gives an empty list.
        if (scope != 1 || filter != 0) return UIDList();
        return selection_.PageItems();
    }

private:
    const Selection& selection_;
};

// Empty implementations: the only signal they give is that the context answers the interface at
// all.
class TextSelectionTarget final : public HostImpl<ITextSelectionTarget> {
public:
    using HostImpl::HostImpl;
};

class TableSelectionTarget final : public HostImpl<ITableSelectionTarget> {
public:
    using HostImpl::HostImpl;
};

}  // namespace

RunContextOffers OffersOfSelection(const Selection& selection) {
    // Counts only page items that still exist, so deleted items do not offer the layout interface.
    return RunContextOffers{selection.PageItems().Length() > 0, selection.HasText(), false};
}

BossRef MakeSnipRunContext(Session& session, const RunContextOffers& offers) {
    BossRef context(Boss::Create("snippet run context", kSnipRunContextBoss));
    context->Add<SnipRunContext>(ISnipRunContext::kDefaultIID, session);
    // The layout-items interface reads the selection each time it is asked, not once when the
    // context is made.
    if (offers.layoutItems) {
        context->Add<SelectedLayoutItems>(ISelectedLayoutItems::kDefaultIID,
                                          session.CurrentSelection());
    }
    if (offers.text) context->Add<TextSelectionTarget>(ITextSelectionTarget::kDefaultIID);
    if (offers.table) context->Add<TableSelectionTarget>(ITableSelectionTarget::kDefaultIID);
    return context;
}

}  // namespace sim
