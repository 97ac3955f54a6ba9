#pragma once
// The widgets of a dialog: each is a host object with its view, its value and the subject that
// tells observers of the value's changes.
#include <utility>
#include <vector>

#include "Boss.h"
#include "IControlData.h"
#include "IObserver.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "ui/UIResources.h"

namespace sim {

class WidgetSubject final : public HostImpl<ISubject> {
public:
    explicit WidgetSubject(Boss& boss) : HostImpl(boss) {}
    void AttachObserver(IObserver* observer, PMIID protocol) override;
    void DetachObserver(IObserver* observer, PMIID protocol) override;
    // Tells every observer of the protocol, in the order they attached.
    void Notify(PMIID protocol);
    size_t ObserverCount() const { return observers_.size(); }

private:
    std::vector<std::pair<IObserver*, PMIID>> observers_;
};

class TextWidgetData final : public HostImpl<ITextControlData> {
public:
    explicit TextWidgetData(Boss& boss) : HostImpl(boss) {}
    void SetString(const PMString& text, bool16 invalidate, bool16 notify,
                   bool16 notifyOfChange) override;
    PMString GetString() override;
    // The host's own change, as a person typing the text.
    void Type(const PMString& text);
    const PMString& Text() const { return text_; }

private:
    PMString text_;
};

class TriStateWidgetData final : public HostImpl<ITriStateControlData> {
public:
    explicit TriStateWidgetData(Boss& boss) : HostImpl(boss) {}
    void SetState(TriState state, bool16 invalidate, bool16 notify) override;
    TriState GetState() override;
    // The host's own change, as a person clicking the box until it shows the state.
    void Click(TriState state);
    TriState State() const { return state_; }

private:
    TriState state_ = kUnselected;
};

// A new widget object (one reference, the caller's).
Boss* MakeWidget(const WidgetDeclaration& declaration);

// The widgets of one dialog, in the order the resource declares them.
class PanelControlData final : public HostImpl<IPanelControlData> {
public:
    PanelControlData(Boss& boss, const std::vector<BossRef>& widgets)
        : HostImpl(boss), widgets_(widgets) {}
    int32 Length() override;
    IControlView* GetWidget(int32 index) override;
    IControlView* FindWidget(WidgetID widget, int32 depth) override;

private:
    const std::vector<BossRef>& widgets_;
};

}  // namespace sim
