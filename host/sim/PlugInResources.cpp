/*
 * Reads plugin.json from a resource folder into PlugInResources. Each plug-in, class, interface or
 * implementation name is resolved to its numeric ID, and the folder's UI resources are loaded
 * afterwards. Every failure becomes a std::runtime_error prefixed with the file path. A name that
 * does not resolve also names its place in the document, such as classes[2].interfaces[0].
 */
#include "PlugInResources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "HostClasses.h"

namespace sim {
namespace {
using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw std::runtime_error(file + ": " + what);
}

// Turns a failed name lookup into an error that says where in the document it happened.
uint32 Required(const std::optional<uint32>& value, const std::string& file,
                const std::string& where) {
    if (!value) Fail(file, "unknown or malformed ID at " + where);
    return *value;
}

std::vector<AggregatedImplementation> ReadInterfaces(const json& list, const std::string& file,
                                                     const std::string& where) {
    std::vector<AggregatedImplementation> result;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string at = where + ".interfaces[" + std::to_string(i) + "]";
        result.push_back(AggregatedImplementation{
            Required(ResolveInterfaceName(entry.at("interface").get<std::string>()), file, at),
            Required(ResolveInterfaceName(entry.at("implementation").get<std::string>()), file,
                     at)});
    }
    return result;
}
}  // namespace

PlugInResources LoadPlugInResources(const std::string& folder) {
    const std::string file = folder + "/plugin.json";
    std::ifstream in(file);
    if (!in) Fail(file, "cannot be opened");
    PlugInResources resources;
    resources.folder = folder;
    // JSON errors (bad syntax, a missing key, a wrong type) are caught and rethrown through Fail.
    // The runtime_error from Required is not a json::exception, so it passes through unchanged.
    try {
        json doc = json::parse(in);
        const json& plugin = doc.at("plugin");
        resources.pluginID =
            Required(ResolveInterfaceName(plugin.at("id").get<std::string>()), file, "plugin.id");
        resources.pluginName = plugin.at("name").get<std::string>();
        const json& classes = doc.at("classes");
        for (size_t i = 0; i < classes.size(); ++i) {
            std::string at = "classes[" + std::to_string(i) + "]";
            resources.classes.push_back(ClassDeclaration{
                Required(ResolveClassName(classes[i].at("id").get<std::string>()), file, at),
                classes[i].at("name").get<std::string>(),
                ReadInterfaces(classes[i].at("interfaces"), file, at)});
        }
        // The addins key is optional, while plugin, its id and name, and classes are required
        // through at().
        const json& addIns = doc.value("addins", json::array());
        for (size_t i = 0; i < addIns.size(); ++i) {
            std::string at = "addins[" + std::to_string(i) + "]";
            resources.addIns.push_back(AddInDeclaration{
                Required(ResolveClassName(addIns[i].at("class").get<std::string>()), file, at),
                ReadInterfaces(addIns[i].at("interfaces"), file, at)});
        }
    } catch (const json::exception& e) {
        Fail(file, e.what());
    }
    // This runs outside the try, so errors from the UI resources do not get this file's prefix.
    resources.ui = LoadUIResources(folder);
    return resources;
}

}  // namespace sim
