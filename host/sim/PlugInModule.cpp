#include "PlugInModule.h"

#include <dlfcn.h>

namespace sim {

std::unique_ptr<PlugInModule> PlugInModule::Load(const std::string& path, std::string& error) {
    // Like the host, never unload a plug-in: what it keeps for the whole process (its snippet
    // registry among others) stays valid until the process ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        error = "cannot load plug-in module " + path + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<GetPlugInFn>(dlsym(handle, "GetPlugIn"));
    IPlugIn* plugIn = entry ? entry() : nullptr;
    if (!plugIn) {
        error = "plug-in module " + path +
                (entry ? " gave no plug-in object" : " has no GetPlugIn entry point");
        dlclose(handle);
        return nullptr;
    }
    if (!plugIn->IsCompatibleWithHost()) {
        error = "plug-in module " + path + " is not compatible with this host";
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<PlugInModule>(new PlugInModule(handle, plugIn, path));
}

PlugInModule::~PlugInModule() { dlclose(handle_); }

}  // namespace sim
