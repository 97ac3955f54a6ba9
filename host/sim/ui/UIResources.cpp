/*
 * Reads the plug-in's UI declarations from up to three JSON files in one folder into a
 * UIResources. A missing file adds nothing, but a file that exists must parse and hold every
 * required field. Any JSON error, including a missing key or a wrong value type, is rethrown as
 * std::runtime_error prefixed with the file name; ID, type and kind errors also name the array
 * position. The result is returned only at the end, so one bad file yields no resources at all.
 */
#include "ui/UIResources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "HostClasses.h"

namespace sim {
namespace {
using nlohmann::json;

std::optional<json> ReadOptionalJson(const std::string& file) {
    std::ifstream in(file);
    // A file that cannot be opened counts as missing, not as an error.
    if (!in) return std::nullopt;
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

uint32 ReadID(const json& value, const std::string& file, const std::string& where) {
    // The ID is written as a name that ResolveInterfaceName must know; a name it does not resolve,
    // or a value that is not a string, throws.
    std::optional<uint32> id = ResolveInterfaceName(value.get<std::string>());
    if (!id) throw std::runtime_error(file + ": malformed ID at " + where);
    return *id;
}

// A resource type is four characters read as one big-endian number.
int32 ReadResourceType(const json& value, const std::string& file, const std::string& where) {
    const std::string text = value.get<std::string>();
    if (text.size() != 4) throw std::runtime_error(file + ": bad resource type at " + where);
    uint32 type = 0;
    // Example: "ABCD" gives 0x41424344. The uchar cast keeps a byte above 0x7F from sign-extending
    // over the higher bytes.
    for (char c : text) type = (type << 8) | static_cast<uchar>(c);
    return static_cast<int32>(type);
}

WidgetDeclaration::Kind ReadWidgetKind(const json& value, const std::string& file,
                                       const std::string& where) {
    const std::string kind = value.get<std::string>();
    if (kind == "text") return WidgetDeclaration::Kind::kText;
    if (kind == "tristate") return WidgetDeclaration::Kind::kTriState;
    // Only "text" and "tristate" are accepted, and case matters.
    throw std::runtime_error(file + ": unknown widget kind '" + kind + "' at " + where);
}

void ReadActions(const std::string& folder, UIResources& resources) {
    const std::string file = folder + "/actions.json";
    std::optional<json> doc = ReadOptionalJson(file);
    if (!doc) return;
    try {
        // A file that exists must have "actions", while "menus" may be absent and defaults to
        // empty.
        const json& actions = doc->at("actions");
        for (size_t i = 0; i < actions.size(); ++i) {
            const std::string at = "actions[" + std::to_string(i) + "]";
            resources.actions.push_back(ActionDeclaration{
                ReadID(actions[i].at("id"), file, at), ReadID(actions[i].at("component"), file, at),
                actions[i].at("name").get<std::string>()});
        }
        const json& menus = doc->value("menus", json::array());
        for (size_t i = 0; i < menus.size(); ++i) {
            const std::string at = "menus[" + std::to_string(i) + "]";
            resources.menus.push_back(MenuDeclaration{ReadID(menus[i].at("action"), file, at),
                                                      menus[i].at("path").get<std::string>(),
                                                      menus[i].at("position").get<double>()});
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

void ReadDialogs(const std::string& folder, UIResources& resources) {
    const std::string file = folder + "/dialogs.json";
    std::optional<json> doc = ReadOptionalJson(file);
    if (!doc) return;
    try {
        const json& dialogs = doc->at("dialogs");
        for (size_t i = 0; i < dialogs.size(); ++i) {
            const std::string at = "dialogs[" + std::to_string(i) + "]";
            const json& entry = dialogs[i];
            // Fields are read in the struct's order. The widgets start empty and are filled below
            // in the file's order, which Dialog later pairs by index with its widget objects.
            DialogDeclaration dialog{ReadResourceType(entry.at("type"), file, at),
                                     entry.at("id").get<int32>(),
                                     ReadID(entry.at("class"), file, at),
                                     entry.at("title").get<std::string>(),
                                     {}};
            const json& widgets = entry.at("widgets");
            for (size_t w = 0; w < widgets.size(); ++w) {
                const std::string wat = at + ".widgets[" + std::to_string(w) + "]";
                dialog.widgets.push_back(
                    WidgetDeclaration{ReadID(widgets[w].at("id"), file, wat),
                                      ReadWidgetKind(widgets[w].at("kind"), file, wat),
                                      widgets[w].at("label").get<std::string>()});
            }
            resources.dialogs.push_back(std::move(dialog));
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

void ReadStrings(const std::string& folder, UIResources& resources) {
    const std::string file = folder + "/strings.json";
    std::optional<json> doc = ReadOptionalJson(file);
    if (!doc) return;
    try {
        for (const auto& [key, text] : doc->at("strings").items()) {
            // Each text must be a string; a number or any other value throws.
            resources.strings[key] = text.get<std::string>();
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}
}  // namespace

UIResources LoadUIResources(const std::string& folder) {
    UIResources resources;
    // The order is fixed, but each file fills its own fields, so the order only decides which
    // error surfaces first.
    ReadActions(folder, resources);
    ReadDialogs(folder, resources);
    ReadStrings(folder, resources);
    return resources;
}

}  // namespace sim
