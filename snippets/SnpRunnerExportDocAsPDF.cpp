#include "snippets/SnpRunnerExportDocAsPDF.h"

namespace {
constexpr int32 kExportDocAsPDFContextRequirement = 7;
}

_SnpRunnerExportDocAsPDF::_SnpRunnerExportDocAsPDF() : SnpRunnable("ExportDocAsPDF") {
    fDescription = "Exports a document to PDF";
    fPreconditions = "At least one document must be open";
    fCategories = "sdk_snippet, sdk_architecture";
}

_SnpRunnerExportDocAsPDF::~_SnpRunnerExportDocAsPDF() = default;

// The host's list of open documents is not reachable yet, so the runner sees none open.
bool16 _SnpRunnerExportDocAsPDF::CanRun(IPMUnknown*) { return 0; }

ErrorCode _SnpRunnerExportDocAsPDF::Run(IPMUnknown*) { return 2; }

ErrorCode _SnpRunnerExportDocAsPDF::SetupContext(IPMUnknown*) { return kSuccess; }

int32 _SnpRunnerExportDocAsPDF::GetContextRequirement() {
    return kExportDocAsPDFContextRequirement;
}
