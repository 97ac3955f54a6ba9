/*
 * Builds one dialog from its declaration: a widget object for each declared widget, then an object
 * of the plug-in's dialog class that carries the host's dialog and a panel over those widgets.
 * Open has the plug-in's controller fill the fields before its observer attaches. Confirm
 * validates and applies before closing. FindWidget pairs each widget object with the declaration
 * at the same index.
 */
#include "ui/Dialog.h"

#include <stdexcept>

#include "FaultInjection.h"
#include "IDialogController.h"
#include "IDialogMgr.h"
#include "IObserver.h"
#include "ui/Widgets.h"

namespace sim {
namespace {
class DialogImpl final : public HostImpl<IDialog> {
public:
    DialogImpl(Boss& boss, Dialog& dialog) : HostImpl(boss), dialog_(dialog) {}
    // The parent and the flag are ignored; the call only forwards to Dialog::Open, which does
    // nothing when the dialog is already open.
    void Open(IPMUnknown*, bool16) override {
        if (hostsdk::HostCallFails("IDialog::Open")) return;
        dialog_.Open();
    }

private:
    Dialog& dialog_;
};
}  // namespace

Dialog::Dialog(const DialogDeclaration& declaration, const PlugInClasses& classes,
               IActiveContext* context)
    : declaration_(declaration), context_(context) {
    // The widgets are made before the panel is added because PanelControlData keeps a reference to
    // widgets_, and widgets_[i] stays paired with declaration.widgets[i] for FindWidget.
    for (const WidgetDeclaration& widget : declaration.widgets) {
        widgets_.emplace_back(MakeWidget(widget));
    }
    boss_ = BossRef(classes.Create(declaration.dialogClass));
    if (!boss_) {
        throw std::runtime_error("the plug-in declares no dialog class " +
                                 std::to_string(declaration.dialogClass));
    }
    boss_->Add<DialogImpl>(kDialogIID, *this);
    boss_->Add<PanelControlData>(kPanelControlDataIID, widgets_);
}

Dialog::~Dialog() {
    // Cancelling an open dialog detaches the observer before the objects are destroyed.
    if (open_) Cancel();
}

void Dialog::Open() {
    if (open_) return;
    if (auto* controller = boss_->Find<IDialogController>()) {
        // The fields are filled before AutoAttach, so an observer attached there is not yet
        // listening while the controller sets the initial values.
        controller->InitializeDialogFields(context_);
    }
    if (auto* observer = boss_->Find<IObserver>()) observer->AutoAttach();
    open_ = true;
}

WidgetID Dialog::Confirm() {
    if (!open_) return 0;
    auto* controller = boss_->Find<IDialogController>();
    if (controller) {
        // A nonzero widget ID marks the invalid field: the dialog stays open and nothing is
        // applied. With no controller, the dialog just closes.
        if (WidgetID invalid = controller->ValidateDialogFields(context_)) return invalid;
        controller->ApplyDialogFields(context_, kOKButtonWidgetID);
    }
    Close();
    return 0;
}

void Dialog::Cancel() {
    if (open_) Close();
}

void Dialog::Close() {
    open_ = false;
    if (auto* observer = boss_->Find<IObserver>()) observer->AutoDetach();
}

Boss* Dialog::FindWidget(WidgetID widget) const {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        // When two declared widgets share an ID, the first one wins.
        if (declaration_.widgets[i].id == widget) return widgets_[i].get();
    }
    return nullptr;
}

bool Dialog::Type(WidgetID widget, const PMString& text) {
    Boss* found = FindWidget(widget);
    auto* data = found ? found->Find<ITextControlData>() : nullptr;
    if (!data) return false;
    static_cast<TextWidgetData*>(data)->Type(text);
    return true;
}

bool Dialog::Click(WidgetID widget, ITriStateControlData::TriState state) {
    Boss* found = FindWidget(widget);
    auto* data = found ? found->Find<ITriStateControlData>() : nullptr;
    if (!data) return false;
    static_cast<TriStateWidgetData*>(data)->Click(state);
    return true;
}

PMString Dialog::Text(WidgetID widget) const {
    Boss* found = FindWidget(widget);
    auto* data = found ? found->Find<ITextControlData>() : nullptr;
    return data ? static_cast<TextWidgetData*>(data)->Text() : PMString();
}

ITriStateControlData::TriState Dialog::State(WidgetID widget) const {
    Boss* found = FindWidget(widget);
    auto* data = found ? found->Find<ITriStateControlData>() : nullptr;
    // An unknown widget reads as kUnselected, the same as an unselected box.
    return data ? static_cast<TriStateWidgetData*>(data)->State()
                : ITriStateControlData::kUnselected;
}

}  // namespace sim
