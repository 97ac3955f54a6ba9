#pragma once
// Works the plug-in's settings dialog as a person would: chooses the settings action, reads the
// values the dialog was filled with, sets the widgets and confirms.
#include <optional>
#include <string>
#include <vector>

#include "Host.h"

namespace cli {

// One --set KEY=VALUE: resolution=TEXT, embed=true|false, pdf=true|false, text=true|false.
struct SettingChange {
    WidgetID widget;
    std::string key;
    std::string value;
};

// Null with the reason in error for an unknown key or a switch value other than true or false.
std::optional<SettingChange> ParseSettingChange(const std::string& text, std::string& error);

struct DialogField {
    std::string label;
    std::string value;  // the text, or on, off or mixed
};

struct SettingsDialogResult {
    bool opened = false;
    std::vector<DialogField> shown;  // as the dialog was filled, in the resource's order
    std::vector<std::string> notes;  // what the user should know about the values given
};

SettingsDialogResult ChangeSettingsThroughDialog(sim::Host& host,
                                                 const std::vector<SettingChange>& changes);

}  // namespace cli
