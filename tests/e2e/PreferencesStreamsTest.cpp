// The host's preferences travel through counted streams: reading the saved file at start and
// listing the stored preferences give every stream back, also when a transfer fails or throws.
#include <gtest/gtest.h>

#include <functional>

#include "FaultInjection.h"
#include "HostException.h"
#include "PreferencesFile.h"
#include "StoredPreferences.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

using testing_support::PlugInSource;
using testing_support::ReferenceCheck;
using testing_support::TestHost;

TEST(PreferencesStreams, AreGivenBackWhenATransferFailsOrThrows) {
    TestHost host(PlugInSource::kModule);
    sim::Boss& workspace = *host->GetSession().Workspace();
    const sim::ImplementationRegistry& registry = host->GetSession().Registrations();
    // Writes the preferences file first, so the first reader has saved streams to open.
    ASSERT_TRUE(sim::WritePreferencesFile(host.PreferencesPath(), workspace, registry).ok);
    const struct {
        const char* name;
        std::function<void()> read;
    } readers[] = {
        {"the host reads its preferences file",
         [&] { sim::ReadPreferencesFile(host.PreferencesPath(), workspace, registry); }},
        {"preview-host lists the stored preferences", [&] { cli::ReadStoredPreferences(*host); }},
    };
    for (const auto& reader : readers) {
        for (hostsdk::FaultMode mode : {hostsdk::FaultMode::kFail, hostsdk::FaultMode::kThrow}) {
            // The fault moves one transfer further on each pass, from the first onward. The sweep
            // stops when a run makes fewer transfers than the faulted index, because the fault was
            // never reached and every transfer has been covered.
            for (long call = 1;; ++call) {
                SCOPED_TRACE(std::string(reader.name) + ", transfer " + std::to_string(call) +
                             (mode == hostsdk::FaultMode::kThrow ? " throws" : " fails"));
                hostsdk::ResetFaults();
                hostsdk::InjectFaultAt("IPMStream::XferByte", call, mode);
                // The check is taken before the read, so it covers only the references this read
                // takes and gives back.
                ReferenceCheck check;
                try {
                    // A throwing transfer ends the read with a HostException, which is swallowed
                    // here; only the reference balance is judged.
                    reader.read();
                } catch (const HostException&) {
                }
                EXPECT_REFERENCES_BALANCED(check);
                // Uses the counts of this very run, so a read that ends early at the fault still
                // lets the loop go on.
                if (hostsdk::HostCallCounts()["IPMStream::XferByte"] < call) break;
            }
        }
    }
}
