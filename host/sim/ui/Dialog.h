#pragma once
// A dialog made from a plug-in's 'VIEW' resource: an object of the plug-in's dialog class (its
// controller and observer) with the host's dialog and panel, and the widgets the resource
// declares. The host's user works it through Type, Click, Confirm and Cancel.
#include <string>
#include <vector>

#include "Boss.h"
#include "IControlData.h"
#include "ISession.h"
#include "PlugInClasses.h"
#include "StandInIDs.h"
#include "ui/UIResources.h"

namespace sim {

class Dialog {
public:
    // Throws std::runtime_error when the plug-in has no such dialog class.
    Dialog(const DialogDeclaration& declaration, const PlugInClasses& classes,
           IActiveContext* context);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Fills the fields through the controller, then lets the observer attach.
    void Open();
    bool IsOpen() const { return open_; }
    // Validates; when every field is valid, applies the fields and closes the dialog, and gives
    // 0. Otherwise gives the widget the controller named and stays open.
    WidgetID Confirm();
    // Closes the dialog without applying the fields.
    void Cancel();

    // False when the dialog has no such widget of that kind.
    bool Type(WidgetID widget, const PMString& text);
    bool Click(WidgetID widget, ITriStateControlData::TriState state);
    PMString Text(WidgetID widget) const;
    ITriStateControlData::TriState State(WidgetID widget) const;

    const DialogDeclaration& Declaration() const { return declaration_; }
    Boss& DialogBoss() const { return *boss_; }

private:
    void Close();
    Boss* FindWidget(WidgetID widget) const;

    const DialogDeclaration& declaration_;
    IActiveContext* context_;
    std::vector<BossRef> widgets_;
    BossRef boss_;
    bool open_ = false;
};

}  // namespace sim
