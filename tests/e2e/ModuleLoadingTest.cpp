// The built module as the host loads it: its one export, its registrations, preview-host info.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Shell.h"
#include "support/TestHost.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

using testing_support::CommandResult;
using testing_support::RunShell;

// Lists the dynamic symbols the module defines, one per line, and requires the list to hold
// GetPlugIn and nothing else.
TEST(ModuleLoading, ExportsOnlyGetPlugIn) {
    CommandResult symbols = RunShell(std::string("nm -D --defined-only ") + PLUGIN_PATH);
    ASSERT_EQ(0, symbols.status) << symbols.output;
    // Counting newlines counts symbol lines, so any second defined export, a data symbol included,
    // makes the count exceed one; " T " requires GetPlugIn to be a function in the text section.
    EXPECT_EQ(1u, std::count(symbols.output.begin(), symbols.output.end(), '\n')) << symbols.output;
    EXPECT_NE(std::string::npos, symbols.output.find(" T GetPlugIn"));
}

TEST(ModuleLoading, GetPlugInGivesOneObjectWithIDZeroBeforeTheHostSetsIt) {
    // Modules stay loaded for the life of the process: only a first load shows the initial ID.
    const bool firstLoad = dlopen(PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD) == nullptr;
    // The probe before this one returns null when the module is not yet mapped. RTLD_NODELETE
    // keeps the module mapped after dlclose, so the object and its ID persist into later tests of
    // the same process. RTLD_LOCAL keeps its symbols out of the global scope.
    void* handle = dlopen(PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(nullptr, handle) << dlerror();
    auto entry = reinterpret_cast<GetPlugInFn>(dlsym(handle, "GetPlugIn"));
    ASSERT_NE(nullptr, entry);
    IPlugIn* first = entry();
    // A second call must return the same pointer, so the entry point hands out one shared object
    // rather than a new one per call.
    EXPECT_EQ(first, entry());
    // The ID is checked only after a first load: otherwise another test's host may already have
    // set it.
    if (firstLoad) {
        EXPECT_EQ(0u, first->GetPluginID());
    }
    // This releases only this handle; under RTLD_NODELETE the module stays mapped.
    dlclose(handle);
}

TEST(ModuleLoading, HostReceivesTheSixRegistrationsInListOrder) {
    TestHost host(PlugInSource::kModule);
    const auto& received = host->GetSession().Registrations().Received();
    // The IDs in the order in which the host must have received them, checked position by
    // position.
    const ImplementationID expected[] = {0x193008, 0x193006, 0x193007,
                                         0x193002, 0x193001, 0x193000};
    ASSERT_EQ(std::size(expected), received.size());
    for (size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], received[i].id);
        // Every registration names the same owning plug-in.
        EXPECT_EQ(0x193000u, received[i].plugin);
        // `i == 0` is true only at the first position, so exactly one registration, the first, may
        // carry a readWrite hook.
        EXPECT_EQ(i == 0, received[i].readWrite != nullptr) << "only the preferences persist";
        EXPECT_EQ(nullptr, received[i].reserved1);
        EXPECT_EQ(nullptr, received[i].reserved2);
        EXPECT_NE(nullptr, received[i].create);
        EXPECT_NE(nullptr, received[i].destroy);
        EXPECT_NE(nullptr, received[i].size);
        received[i].destroy(nullptr);  // does nothing for null
    }
    // Nothing may arrive through the secondary factory path.
    EXPECT_EQ(0, host->GetSession().Registrations().SecondaryFactoriesReceived());
}

TEST(ModuleLoading, InstallingTwiceRegistersEverythingAgain) {
    TestHost host(PlugInSource::kModule);
    // The host already installed the factories when it loaded the module. A second call with the
    // same plug-in ID must append all six again, giving 12, and must not skip them as duplicates.
    host->PlugIn()->InstallFactories(0x193000);
    EXPECT_EQ(12u, host->GetSession().Registrations().Received().size());
}

TEST(ModuleLoading, InfoPrintsRegistrationsAndServices) {
    // The info command must print the registrations in the order the host received them, with the
    // first marked for persistence, then the service IDs in the exact order given.
    CommandResult info = RunShell(std::string(PREVIEW_HOST_PATH) + " info --plugin " + PLUGIN_PATH);
    ASSERT_EQ(0, info.status) << info.output;
    EXPECT_NE(std::string::npos, info.output.find("plug-in 0x193000"));
    EXPECT_NE(std::string::npos,
              info.output.find("  0x193008 with persistence hook\n  0x193006\n  0x193007\n"
                               "  0x193002\n  0x193001\n  0x193000\n"));
    EXPECT_NE(std::string::npos,
              info.output.find("service provider \"DudUzade Responder Service\": 3599 3600 3604 "
                               "3602 3601 3603 3606 3609 3610 9475 9476 90885 90886\n"));
}

// Each module that info cannot use must end the command with status 1 and name the reason.
TEST(ModuleLoading, InfoRefusesAModuleItCannotUse) {
    struct Case {
        std::string module;
        std::string message;
    } cases[] = {
        {"/nonexistent/KAV5TOV.so", "cannot load plug-in module /nonexistent/KAV5TOV.so"},
        // The host's own library, which holds no plug-in.
        {(std::filesystem::path(PLUGIN_PATH).parent_path().parent_path() / "lib" / "libhostsdk.so")
             .string(),
         "has no GetPlugIn entry point"},
    };
    for (const Case& c : cases) {
        CommandResult info =
            RunShell(std::string(PREVIEW_HOST_PATH) + " info --plugin " + c.module);
        EXPECT_EQ(1, info.status) << info.output;
        EXPECT_NE(std::string::npos, info.output.find(c.message)) << info.output;
    }
}
