#pragma once
// A started stand-in host with the plug-in installed, its preferences in a fresh folder, and
// faults and reference counts reset, for one test.
#include <memory>
#include <string>

#include "Host.h"
#include "TemporaryFolder.h"

namespace testing_support {

enum class PlugInSource {
    kLinkedIn,  // the plug-in code linked into the test program
    kModule,    // the built module, loaded as the host loads it
};

class TestHost {
public:
    explicit TestHost(PlugInSource source, std::string preferencesPath = "");
    ~TestHost();
    sim::Host& operator*() { return *host_; }
    sim::Host* operator->() { return host_.get(); }
    const std::string& PreferencesPath() const { return preferencesPath_; }
    // Stops the host and starts a new one on the same preferences file.
    void Restart();

private:
    void Launch();
    PlugInSource source_;
    std::unique_ptr<TemporaryFolder> preferencesFolder_;  // when the test gives no path
    std::string preferencesPath_;
    std::unique_ptr<sim::Host> host_;
};

}  // namespace testing_support
