#pragma once
// A plug-in module loaded with dlopen, and the plug-in object its GetPlugIn gives.
#include <memory>
#include <string>

#include "IPlugIn.h"

namespace sim {

class PlugInModule {
public:
    // Null with a message naming the module and the reason when it cannot be used.
    static std::unique_ptr<PlugInModule> Load(const std::string& path, std::string& error);
    ~PlugInModule();
    PlugInModule(const PlugInModule&) = delete;
    PlugInModule& operator=(const PlugInModule&) = delete;

    IPlugIn* PlugIn() const { return plugIn_; }
    const std::string& Path() const { return path_; }

private:
    PlugInModule(void* handle, IPlugIn* plugIn, std::string path)
        : handle_(handle), plugIn_(plugIn), path_(std::move(path)) {}
    void* handle_;
    IPlugIn* plugIn_;
    std::string path_;
};

}  // namespace sim
