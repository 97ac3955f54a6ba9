/*
 * Owns one simulated host for a test. The constructor picks the preferences path, making a
 * temporary folder when none is given, and calls Launch, which clears injected faults, replaces
 * the host, installs the plug-in from the built module or from the linked-in code with its
 * resources, throws on failure and starts the host. Restart stops the current host and launches a
 * new one on the same preferences path.
 */
#include "TestHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "FaultInjection.h"

// Defined by the programs that link the plug-in's code.
__attribute__((weak)) IPlugIn* LinkedInPlugIn();

namespace testing_support {

TestHost::TestHost(PlugInSource source, std::string preferencesPath)
    : source_(source), preferencesPath_(std::move(preferencesPath)) {
    if (preferencesPath_.empty()) {
        // The folder belongs to this object, so the preferences file survives Restart and is
        // removed along with the TestHost.
        preferencesFolder_ = std::make_unique<TemporaryFolder>();
        preferencesPath_ = preferencesFolder_->Path() + "/prefs";
    }
    Launch();
}

// Clears injected faults so none carry into the next test.
TestHost::~TestHost() { hostsdk::ResetFaults(); }

void TestHost::Launch() {
    hostsdk::ResetFaults();
    // The old host is destroyed before the new one is built, so two hosts never exist at once on
    // the same preferences file.
    host_.reset();
    host_ = std::make_unique<sim::Host>(sim::HostOptions{preferencesPath_});
    std::string error;
    // LinkedInPlugIn is weak: in a program that does not define it, its address is null, loaded is
    // false and the exception carries the still-empty error text.
    bool loaded =
        source_ == PlugInSource::kModule
            ? host_->LoadPlugIn(PLUGIN_PATH, error)
            : LinkedInPlugIn && host_->InstallPlugIn(LinkedInPlugIn(),
                                                     std::string(SOURCE_DIR) + "/resources", error);
    if (!loaded) throw std::runtime_error(error);
    host_->Start();
}

void TestHost::Restart() {
    host_->Stop();
    Launch();
}

}  // namespace testing_support
