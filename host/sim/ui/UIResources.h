#pragma once
// The plug-in's user-interface resources: its actions and where their menu entries stand, its
// dialogs with their widgets, and its string table.
#include <map>
#include <string>
#include <vector>

#include "HostTypes.h"

namespace sim {

struct ActionDeclaration {
    ActionID id;
    ClassID component;  // the plug-in class whose action component handles it
    std::string name;
};

struct MenuDeclaration {
    ActionID action;
    std::string path;  // menu names from the menu bar down, separated by ':'
    double position;
};

struct WidgetDeclaration {
    enum class Kind { kText, kTriState };
    WidgetID id;
    Kind kind;
    std::string label;
};

struct DialogDeclaration {
    int32 type;  // four characters as one number: 'VIEW'
    int32 id;
    ClassID dialogClass;  // the plug-in class that controls and observes the dialog
    std::string title;
    std::vector<WidgetDeclaration> widgets;
};

struct UIResources {
    std::vector<ActionDeclaration> actions;
    std::vector<MenuDeclaration> menus;
    std::vector<DialogDeclaration> dialogs;
    std::map<std::string, std::string> strings;  // string key -> text, UTF-8
};

// Reads actions.json, dialogs.json and strings.json in the folder; a missing file declares
// nothing. Throws std::runtime_error naming the file and what is wrong.
UIResources LoadUIResources(const std::string& folder);

}  // namespace sim
