#pragma once
// Delivers one document signal and checks what every signal must leave behind, whether the
// plug-in's work succeeded, failed or threw: every reference given back, every change bracket
// closed, the collector and every buffer freed, no temporary PDF left, the gate open.
#include <functional>
#include <string>

#include "Host.h"

namespace testing_support {

// Runs what causes the signals (a host exception or a failed allocation passes it unreported)
// and checks the aftermath on the document and in the folder of the temporary PDFs.
void ExpectCleanAftermath(sim::Host& host, sim::Document& document,
                          const std::string& temporaryPDFFolder,
                          const std::function<void()>& cause);

void DeliverAndExpectCleanAftermath(sim::Host& host, ServiceID signal, sim::Document& document,
                                    const std::string& temporaryPDFFolder);

}  // namespace testing_support
