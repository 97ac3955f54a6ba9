// preview-host skip-preview: the plug-in's preview-free save, run on a document.
#include "CommonOptions.h"
#include "Console.h"
#include "OutputFile.h"
#include "document/DocumentLoader.h"
#include "document/DocumentMetadata.h"

namespace cli {
namespace {
constexpr ActionID kSkipPreviewAction = 0x193005;

int SkipPreviewUsage(const std::string& problem) { return UsageError("skip-preview", problem); }

// Any outcome other than done or disabled falls to the default text.
const char* Describe(sim::ActionManager::Outcome outcome) {
    switch (outcome) {
        case sim::ActionManager::Outcome::kDone:
            return "done";
        case sim::ActionManager::Outcome::kDisabled:
            return "disabled, not run";
        default:
            return "unknown to the plug-in, not run";
    }
}
}  // namespace

int RunSkipPreviewCommand(const Arguments& arguments) {
    CommonOptions options = DefaultCommonOptions(arguments);
    std::string documentPath;
    std::string xmpOut;
    const auto& words = arguments.words;
    // Takes exactly one document path. A second path, or any other word starting with "--", is
    // rejected.
    for (size_t i = 0; i < words.size(); ++i) {
        const OptionResult common = TakeCommonOption(words, i, options);
        if (common == OptionResult::kTaken) continue;
        if (common == OptionResult::kMissingValue) {
            return SkipPreviewUsage(words[i] + " needs a value");
        }
        if (words[i] == "--xmp-out") {
            if (i + 1 >= words.size()) return SkipPreviewUsage("--xmp-out needs a file");
            xmpOut = words[++i];
            // An empty file name is refused here rather than failing later, after the plug-in has
            // run.
            if (xmpOut.empty()) return SkipPreviewUsage("--xmp-out needs a file name");
        } else if (words[i].starts_with("--") || !documentPath.empty()) {
            return SkipPreviewUsage("unexpected argument '" + words[i] + "'");
        } else {
            documentPath = words[i];
        }
    }
    if (documentPath.empty()) return SkipPreviewUsage("no document given");

    int status = kExitOK;
    std::unique_ptr<sim::Host> host = StartHost(options, status);
    if (!host) return status;
    sim::Document* document = nullptr;
    // A document that cannot be loaded or opened is reported and exits with the usage status.
    try {
        document = &host->GetSession().OpenDocument(sim::LoadLayoutDocument(documentPath));
    } catch (const std::exception& e) {
        PrintErrorLine("preview-host: %s", e.what());
        return kExitUsage;
    }

    // Invoked only after the document has opened; the outcome is kept for the exit status.
    const sim::ActionManager::Outcome outcome = host->UI().Actions().Invoke(kSkipPreviewAction);
    if (!options.quiet) {
        PrintLine("document %s opened", documentPath.c_str());
        PrintLine("action 0x%X (save without preview): %s", kSkipPreviewAction, Describe(outcome));
        // Lists every alert the host recorded as shown.
        for (const std::string& alert : host->ShownAlerts().shown) {
            PrintLine("alert: %s", alert.c_str());
        }
    }
    // The XMP packet is written whatever the action's outcome, so a caller can inspect the
    // metadata even when the action did not run. A write failure exits with the usage status.
    if (!xmpOut.empty() && !WriteOutputFile(xmpOut, document->Metadata().Serialize())) {
        return kExitUsage;
    }
    // StopHost is evaluated first, so the host is always stopped. The run succeeds only when the
    // stop succeeded and the action reported done.
    return StopHost(*host) && outcome == sim::ActionManager::Outcome::kDone ? kExitOK
                                                                            : kExitPlugInError;
}

}  // namespace cli
