/*
 * Checks what a document signal leaves behind. A reference snapshot and the K2 block count are
 * taken first, then the cause runs with HostException and bad_alloc swallowed, so a failing signal
 * still reaches the checks. Injected faults are cleared, references, open change brackets, K2
 * blocks and leftover temporary PDFs are checked, and signal 3601 is delivered on another thread,
 * which must finish within 20 seconds.
 */
#include "SignalAftermath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "FaultInjection.h"
#include "HostException.h"
#include "K2MemoryUsage.h"
#include "ReferenceCheck.h"

namespace testing_support {

void ExpectCleanAftermath(sim::Host& host, sim::Document& document,
                          const std::string& temporaryPDFFolder,
                          const std::function<void()>& cause) {
    ReferenceCheck check;
    const long blocks = hostsdk::K2BlocksInUse();
    try {
        cause();
    } catch (const HostException&) {
    } catch (const std::bad_alloc&) {
    }
    // Cleared before the checks so they and the later delivery run without an injected failure.
    hostsdk::ResetFaults();
    EXPECT_REFERENCES_BALANCED(check);
    EXPECT_EQ(0, document.GetDataBase().OpenChanges()) << "a change bracket left open";
    EXPECT_EQ(blocks, hostsdk::K2BlocksInUse()) << "a collector or buffer left behind";
    std::error_code none;
    // The error_code overload ends the loop with no entries when the folder is missing, instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(temporaryPDFFolder, none)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("KRZ_PREVIEW_PDF_TEMPORARY_FILE"))
            << "a temporary PDF left behind: " << entry.path();
    }
    // Run on its own thread so a delivery that blocks shows up as a timeout rather than stopping
    // the test at this line.
    auto next = std::async(std::launch::async, [&] { host.DeliverSignal(3601, document.Ref()); });
    EXPECT_EQ(std::future_status::ready, next.wait_for(std::chrono::seconds(20)))
        << "the gate stayed closed";
}

void DeliverAndExpectCleanAftermath(sim::Host& host, ServiceID signal, sim::Document& document,
                                    const std::string& temporaryPDFFolder) {
    // Names the signal in every failure from the shared checks below.
    SCOPED_TRACE(testing::Message() << "signal " << signal);
    ExpectCleanAftermath(host, document, temporaryPDFFolder,
                         [&] { host.DeliverSignal(signal, document.Ref()); });
}

}  // namespace testing_support
