// preview-host run: opens a document, hands the plug-in document signals, and writes out what the
// plug-in left in the document's XMP metadata.
#include "CommonOptions.h"
#include "Console.h"
#include "OutputFile.h"
#include "PlainDecimal.h"
#include "SettingsDialogDriver.h"
#include "document/DocumentLoader.h"
#include "document/DocumentMetadata.h"
#include "document/StoredRecord.h"

namespace cli {
namespace {

// The range 0 to 0xFFFFFFFF matches the one ParseRunOptions reports for a bad --signal.
std::optional<ServiceID> ParseServiceID(const std::string& text) {
    const std::optional<int64_t> value = sim::ParsePlainDecimal(text, 0, 0xFFFFFFFF);
    if (!value) return std::nullopt;
    return static_cast<ServiceID>(*value);
}

// ParseRunOptions fills this on top of DefaultCommonOptions. Signals and settings keep the order
// given on the command line.
struct RunOptions {
    CommonOptions common;
    std::string documentPath;
    std::vector<ServiceID> signals;
    std::vector<SettingChange> settings;
    std::string xmpOut;
    std::string recordOut;
};

// Empty when the words make a valid command; otherwise what is wrong.
std::string ParseRunOptions(const Arguments& arguments, RunOptions& options) {
    const auto& words = arguments.words;
    for (size_t i = 0; i < words.size(); ++i) {
        // Common options are tried first and may move i past their value. On kMissingValue, i
        // still points at the option word, so the message names it.
        const OptionResult common = TakeCommonOption(words, i, options.common);
        if (common == OptionResult::kTaken) continue;
        if (common == OptionResult::kMissingValue) return words[i] + " needs a value";
        const std::string& word = words[i];
        const bool takesValue =
            word == "--signal" || word == "--set" || word == "--xmp-out" || word == "--record-out";
        // This check runs before any branch reads words[++i], so the increment never passes the
        // end.
        if (takesValue && i + 1 >= words.size()) return word + " needs a value";
        if (word == "--signal") {
            std::optional<ServiceID> service = ParseServiceID(words[++i]);
            if (!service) {
                return "'" + words[i] + "' is not a service ID (a decimal number, 0 to 4294967295)";
            }
            options.signals.push_back(*service);
        } else if (word == "--set") {
            std::string error;
            std::optional<SettingChange> change = ParseSettingChange(words[++i], error);
            if (!change) return error;
            options.settings.push_back(*change);
        } else if (word == "--xmp-out" || word == "--record-out") {
            std::string& file = word == "--xmp-out" ? options.xmpOut : options.recordOut;
            file = words[++i];
            // An empty --xmp-out or --record-out name is refused instead of meaning that no file
            // is written.
            if (file.empty()) return word + " needs a file name";
        } else if (word.starts_with("--") || !options.documentPath.empty()) {
            return "unexpected argument '" + word + "'";
        } else {
            options.documentPath = word;
        }
    }
    if (options.documentPath.empty()) return "no document given";
    // With no --signal given, the run delivers the single service 3600.
    if (options.signals.empty()) options.signals.push_back(3600);
    return "";
}

}  // namespace

int RunPreviewCommand(const Arguments& arguments) {
    RunOptions options;
    options.common = DefaultCommonOptions(arguments);
    const std::string problem = ParseRunOptions(arguments, options);
    if (!problem.empty()) return UsageError("run", problem);

    // Read first, so a bad document is reported before anything else happens.
    sim::LayoutData layout;
    try {
        layout = sim::LoadLayoutDocument(options.documentPath);
    } catch (const sim::DocumentError& e) {
        PrintErrorLine("preview-host: %s", e.what());
        return kExitUsage;
    }

    int status = kExitOK;
    // When StartHost gives null it has already printed the reason. status then holds 1 for a
    // module that did not load, or 2 for preferences that were refused.
    std::unique_ptr<sim::Host> host = StartHost(options.common, status);
    if (!host) return status;
    const bool quiet = options.common.quiet;
    if (!quiet) {
        PrintLine("plug-in 0x%X (%s) loaded from %s: %zu implementations registered",
                  host->PlugIn()->GetPluginID(), host->Resources().pluginName.c_str(),
                  options.common.plugInPath.c_str(),
                  host->GetSession().Registrations().Received().size());
    }
    sim::Document* document = nullptr;
    try {
        // OpenDocument takes the layout by move, so layout is not used after this. Any exception
        // it throws ends the command with the usage-error status.
        document = &host->GetSession().OpenDocument(std::move(layout));
    } catch (const std::exception& e) {
        PrintErrorLine("preview-host: %s: %s", options.documentPath.c_str(), e.what());
        return kExitUsage;
    }
    if (!quiet) {
        PrintLine("document %s opened from %s", document->Layout().name.c_str(),
                  options.documentPath.c_str());
    }

    if (!options.settings.empty()) {
        // Settings change through the plug-in's own dialog, and this happens before any signal is
        // delivered.
        const SettingsDialogResult dialog = ChangeSettingsThroughDialog(*host, options.settings);
        if (!dialog.opened) {
            PrintErrorLine("preview-host: the plug-in's settings dialog did not open");
            return kExitPlugInError;
        }
        // Notes, like every progress line, print only without --quiet. Errors print regardless.
        for (const std::string& note : dialog.notes) {
            if (!quiet) PrintLine("note: %s", note.c_str());
        }
        if (!quiet) {
            for (const SettingChange& change : options.settings) {
                PrintLine("setting %s=%s", change.key.c_str(), change.value.c_str());
            }
        }
    }

    // Signals are delivered in the order given, duplicates included, each against the same
    // document.
    for (ServiceID service : options.signals) {
        host->DeliverSignal(service, document->Ref());
        if (!quiet) PrintLine("signal %u delivered", service);
    }
    // The record is read once, after every signal, so it reflects the metadata as the last signal
    // left it.
    const sim::StoredRecord record = sim::ReadStoredRecord(document->Metadata());
    if (!quiet) {
        for (const std::string& alert : host->ShownAlerts().shown) {
            PrintLine("alert: %s", alert.c_str());
        }
        // pieces counts the coreMeta properties read. For example, 3 prints coreMeta1 to
        // coreMeta3.
        if (record.pieces == 0) {
            PrintLine("no coreMeta record in the document");
        } else {
            PrintLine("record: %zu bytes in %d properties (coreMeta1 to coreMeta%d)",
                      record.text.size(), record.pieces, record.pieces);
        }
    }

    if (!options.xmpOut.empty()) {
        // A failed write ends the command with status 2 before StopHost runs.
        if (!WriteOutputFile(options.xmpOut, document->Metadata().Serialize())) return kExitUsage;
        if (!quiet) PrintLine("XMP packet written to %s", options.xmpOut.c_str());
    }
    if (!options.recordOut.empty()) {
        // Without a record the file is emptied, so that an older record is never taken for this
        // run's.
        if (!WriteOutputFile(options.recordOut, record.text)) return kExitUsage;
        if (!quiet && record.pieces > 0) {
            PrintLine("record written to %s", options.recordOut.c_str());
        } else if (!quiet) {
            PrintLine("no record: empty file written to %s", options.recordOut.c_str());
        }
    }
    // Once the work is done, the only thing that turns the run's status into 1 is StopHost failing
    // to save the preferences.
    return StopHost(*host) ? kExitOK : kExitPlugInError;
}

}  // namespace cli
