/*
 * Implements the view, subject and value interfaces of a dialog widget. A value change by the
 * plug-in (SetString or SetState with notify) or by the host (Type or Click) reaches the widget's
 * WidgetSubject, which calls Update on each observer attached for that data interface's protocol.
 * PanelControlData exposes the dialog's widget list by reference.
 */
#include "ui/Widgets.h"

#include <algorithm>

#include "FaultInjection.h"
#include "HostClasses.h"

namespace sim {
namespace {
class WidgetView final : public HostImpl<IControlView> {
public:
    WidgetView(Boss& boss, WidgetID id) : HostImpl(boss), id_(id) {}
    WidgetID GetWidgetID() override {
        if (hostsdk::HostCallFails("IControlView::GetWidgetID")) return 0;
        return id_;
    }
    // Reads the ID without the injected failure, for the host's own lookups.
    WidgetID Id() const { return id_; }

private:
    WidgetID id_;
};

void NotifyOwner(Boss& widget, PMIID protocol) {
    // The downcast relies on MakeWidget adding a WidgetSubject to every widget.
    if (auto* subject = widget.Find<ISubject>())
        static_cast<WidgetSubject*>(subject)->Notify(protocol);
}
}  // namespace

void WidgetSubject::AttachObserver(IObserver* observer, PMIID protocol) {
    if (hostsdk::HostCallFails("ISubject::AttachObserver")) return;
    // Attaching the same pair twice means two Updates per change; each DetachObserver call removes
    // one of them.
    observers_.emplace_back(observer, protocol);
}

void WidgetSubject::DetachObserver(IObserver* observer, PMIID protocol) {
    if (hostsdk::HostCallFails("ISubject::DetachObserver")) return;
    auto it = std::find(observers_.begin(), observers_.end(), std::make_pair(observer, protocol));
    if (it != observers_.end()) observers_.erase(it);
}

void WidgetSubject::Notify(PMIID protocol) {
    // A copy: an observer may detach while it is told.
    const auto observers = observers_;
    for (const auto& [observer, attachedFor] : observers) {
        if (attachedFor == protocol) {
            // The message carries no change data: the last argument is null.
            observer->Update(kWidgetValueChangedMessage, this, protocol, nullptr);
        }
    }
}

void TextWidgetData::SetString(const PMString& text, bool16, bool16 notify, bool16) {
    if (hostsdk::HostCallFails("ITextControlData::SetString")) return;
    text_ = text;
    // invalidate and notifyOfChange are ignored; only notify decides whether observers hear of the
    // change.
    if (notify) NotifyOwner(OwnerBoss(), ITextControlData::kDefaultIID);
}

PMString TextWidgetData::GetString() {
    if (hostsdk::HostCallFails("ITextControlData::GetString")) return PMString();
    return text_;
}

void TextWidgetData::Type(const PMString& text) {
    text_ = text;
    // Unlike SetString, this always notifies and cannot be failed by injection.
    NotifyOwner(OwnerBoss(), ITextControlData::kDefaultIID);
}

void TriStateWidgetData::SetState(TriState state, bool16, bool16 notify) {
    if (hostsdk::HostCallFails("ITriStateControlData::SetState")) return;
    state_ = state;
    if (notify) NotifyOwner(OwnerBoss(), kTriStateControlDataIID);
}

ITriStateControlData::TriState TriStateWidgetData::GetState() {
    if (hostsdk::HostCallFails("ITriStateControlData::GetState")) return kUnselected;
    return state_;
}

void TriStateWidgetData::Click(TriState state) {
    state_ = state;
    NotifyOwner(OwnerBoss(), kTriStateControlDataIID);
}

Boss* MakeWidget(const WidgetDeclaration& declaration) {
    Boss* widget = Boss::Create("widget", kWidgetBoss);
    widget->Add<WidgetView>(kControlViewIID, declaration.id);
    widget->Add<WidgetSubject>(kSubjectIID);
    if (declaration.kind == WidgetDeclaration::Kind::kText) {
        widget->Add<TextWidgetData>(ITextControlData::kDefaultIID);
    } else {
        // Any kind but kText gets tri-state data, so each widget has exactly one value interface.
        widget->Add<TriStateWidgetData>(kTriStateControlDataIID);
    }
    return widget;
}

int32 PanelControlData::Length() {
    if (hostsdk::HostCallFails("IPanelControlData::Length")) return 0;
    return static_cast<int32>(widgets_.size());
}

IControlView* PanelControlData::GetWidget(int32 index) {
    if (hostsdk::HostCallFails("IPanelControlData::GetWidget")) return nullptr;
    // An index out of range, negative included, gives null.
    if (index < 0 || static_cast<size_t>(index) >= widgets_.size()) return nullptr;
    return widgets_[static_cast<size_t>(index)]->Find<IControlView>();
}

IControlView* PanelControlData::FindWidget(WidgetID widget, int32) {
    if (hostsdk::HostCallFails("IPanelControlData::FindWidget")) return nullptr;
    for (const BossRef& candidate : widgets_) {
        auto* view = static_cast<WidgetView*>(candidate->Find<IControlView>());
        // depth is ignored and the first widget with the ID wins; the cast holds because
        // MakeWidget adds a WidgetView to each widget.
        if (view->Id() == widget) return view;
    }
    return nullptr;
}

}  // namespace sim
