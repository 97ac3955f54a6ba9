// preview-host snippet: plays the snippet-runner panel for one run of a snippet the plug-in
// registered, on documents read from JSON, and writes the front document afterwards.
#include "CommonOptions.h"
#include "Console.h"
#include "ItemPath.h"
#include "OutputFile.h"
#include "document/DocumentLoader.h"
#include "document/DocumentMetadata.h"
#include "document/DocumentWriter.h"
#include "snippets/SnipRunContext.h"

namespace cli {
namespace {

int SnippetUsage(const std::string& problem) { return UsageError("snippet", problem); }

// In list mode only common holds meaning; otherwise name is the first positional word and
// documents are the rest, in order. An empty select means no selection is made.
struct SnippetOptions {
    CommonOptions common;
    bool list = false;
    std::string name;
    std::vector<std::string> documents;
    std::string select;
    std::vector<std::string> answers;
    std::string jsonOut;
    std::string xmpOut;
};

// Empty when the words make a valid command; otherwise what is wrong.
std::string ParseSnippetOptions(const Arguments& arguments, SnippetOptions& options) {
    const auto& words = arguments.words;
    for (size_t i = 0; i < words.size(); ++i) {
        const OptionResult common = TakeCommonOption(words, i, options.common);
        if (common == OptionResult::kTaken) continue;
        if (common == OptionResult::kMissingValue) return words[i] + " needs a value";
        const std::string& word = words[i];
        // Points at the field an option's value goes into; --answer is handled apart because it
        // appends rather than replaces.
        std::string* value = word == "--select"     ? &options.select
                             : word == "--json-out" ? &options.jsonOut
                             : word == "--xmp-out"  ? &options.xmpOut
                                                    : nullptr;
        if (value || word == "--answer") {
            if (i + 1 >= words.size()) return word + " needs a value";
            if (value) {
                *value = words[++i];
                // An empty --select is allowed and acts as no selection; empty output file names
                // are refused.
                if (value->empty() && value != &options.select) return word + " needs a file name";
            } else {
                options.answers.push_back(words[++i]);
            }
        } else if (word == "--list") {
            options.list = true;
        } else if (word.starts_with("--")) {
            return "unexpected argument '" + word + "'";
        } else if (options.name.empty() && !options.list) {
            options.name = word;
        } else {
            options.documents.push_back(word);
        }
    }
    if (options.list) {
        return options.documents.empty() && options.name.empty()
                   ? ""
                   : "--list takes no snippet and no document";
    }
    // Example: "Foo a.json b.json --answer 3" leaves name Foo, documents a.json and b.json, and
    // answers 3, and passes both checks.
    if (options.name.empty()) return "no snippet named";
    if (options.documents.empty()) return "no document given";
    return "";
}

// Stops the host itself, so its result is the command's exit status.
int ListSnippets(sim::Host& host) {
    for (const sim::RegisteredSnippet& snippet : host.SnipRunPanel().Registered()) {
        PrintLine("%s", snippet.name.c_str());
        PrintLine("  description: %s", snippet.description.c_str());
        PrintLine("  preconditions: %s", snippet.preconditions.c_str());
        PrintLine("  categories: %s", snippet.categories.c_str());
    }
    return StopHost(host) ? kExitOK : kExitPlugInError;
}

// Comma-joined in registration order; "none" when nothing is registered.
std::string RegisteredNames(sim::Host& host) {
    std::string names;
    for (const sim::RegisteredSnippet& snippet : host.SnipRunPanel().Registered()) {
        names += (names.empty() ? "" : ", ") + snippet.name;
    }
    return names.empty() ? "none" : names;
}

// The question as the panel put it, with the answer it took.
void PrintQuestion(const sim::SnipRunQuestion& question) {
    // A question without choices is shown with its numeric range; one with choices is shown with
    // how many there are.
    if (question.choices.empty()) {
        PrintLine("question \"%s\" (%d to %d): %s", question.prompt.c_str(), question.lowest,
                  question.highest, question.answer.c_str());
    } else {
        PrintLine("question \"%s\" (%zu choices): %s", question.prompt.c_str(),
                  question.choices.size(), question.answer.c_str());
    }
}

// A missing front document is an error only when an output was asked for. The JSON is written
// before the XMP, and a failed JSON write skips the XMP.
bool WriteFrontDocument(sim::Host& host, const SnippetOptions& options) {
    sim::Document* front = host.GetSession().FrontDocument();
    if (!front) {
        if (!options.jsonOut.empty() || !options.xmpOut.empty()) {
            PrintErrorLine("preview-host: no document is in front to write");
            return false;
        }
        return true;
    }
    if (!options.jsonOut.empty()) {
        if (!WriteOutputFile(options.jsonOut, sim::LayoutDocumentJSON(front->Layout()))) {
            return false;
        }
        if (!options.common.quiet) {
            PrintLine("document %s written to %s", front->Layout().name.c_str(),
                      options.jsonOut.c_str());
        }
    }
    if (!options.xmpOut.empty()) {
        if (!WriteOutputFile(options.xmpOut, front->Metadata().Serialize())) return false;
        if (!options.common.quiet) {
            PrintLine("XMP packet written to %s", options.xmpOut.c_str());
        }
    }
    return true;
}

}  // namespace

int RunSnippetCommand(const Arguments& arguments) {
    SnippetOptions options;
    options.common = DefaultCommonOptions(arguments);
    const std::string problem = ParseSnippetOptions(arguments, options);
    if (!problem.empty()) return SnippetUsage(problem);

    // Read first, so a bad document is reported before anything else happens.
    std::vector<sim::LayoutData> layouts;
    // Only sim::DocumentError is reported here; any other exception leaves the function.
    for (const std::string& path : options.documents) {
        try {
            layouts.push_back(sim::LoadLayoutDocument(path));
        } catch (const sim::DocumentError& e) {
            PrintErrorLine("preview-host: %s", e.what());
            return kExitUsage;
        }
    }

    int status = kExitOK;
    std::unique_ptr<sim::Host> host = StartHost(options.common, status);
    if (!host) return status;
    // In list mode no documents were given, so the list runs before anything is opened.
    if (options.list) return ListSnippets(*host);
    const bool quiet = options.common.quiet;
    if (!quiet) {
        PrintLine("plug-in 0x%X (%s) loaded from %s", host->PlugIn()->GetPluginID(),
                  host->Resources().pluginName.c_str(), options.common.plugInPath.c_str());
    }
    SnpRunnable* runner = host->SnipRunPanel().FindRunner(options.name);
    if (!runner) {
        StopHost(*host);
        // The message lists the registered names so the user can see which name was meant.
        return SnippetUsage("no snippet is registered as '" + options.name +
                            "' (registered: " + RegisteredNames(*host) + ")");
    }

    sim::Session& session = host->GetSession();
    std::vector<sim::Document*> documents;
    // Index i keeps layouts and options.documents aligned, so each message names the file the
    // layout came from.
    for (size_t i = 0; i < layouts.size(); ++i) {
        try {
            documents.push_back(&session.OpenDocument(layouts[i]));
        } catch (const std::exception& e) {
            PrintErrorLine("preview-host: %s: %s", options.documents[i].c_str(), e.what());
            return kExitUsage;
        }
        if (!quiet) {
            PrintLine("document %s opened from %s", layouts[i].name.c_str(),
                      options.documents[i].c_str());
        }
    }
    // Parsing requires at least one document outside list mode, so documents is never empty here.
    session.BringToFront(documents.front());
    if (!options.select.empty()) {
        sim::Document& front = *documents.front();
        // The selection is looked up only in the first document. It fails either when the path
        // names no item or when the selection refuses the item.
        sim::LayoutNode* item = FindItemByPath(front.Model(), options.select);
        if (!item || !session.CurrentSelection().SelectPageItems(
                         UIDList(UIDRef(&front.GetDataBase(), item->Uid())))) {
            StopHost(*host);
            return SnippetUsage("--select " + options.select + " names no page item of " +
                                options.documents.front());
        }
        if (!quiet) PrintLine("selected %s", options.select.c_str());
    }
    sim::SnippetRunnerPanel& panel = host->SnipRunPanel();
    // Checked before any answer is queued, so an unavailable snippet fails with nothing asked.
    if (!panel.IsAvailable(*runner)) {
        PrintErrorLine("preview-host: %s is not offered in the locale the host runs in",
                       options.name.c_str());
        StopHost(*host);
        return kExitPlugInError;
    }

    sim::SnipRunParameters& questions = host->SnipRunQuestions();
    // Answers are queued in the order given and consumed as the snippet asks its questions.
    for (const std::string& answer : options.answers) questions.QueueTypedAnswer(answer);
    // The run context is built from what the current selection offers, so --select changes what
    // the snippet can act on.
    sim::BossRef context =
        sim::MakeSnipRunContext(session, sim::OffersOfSelection(session.CurrentSelection()));
    if (!panel.CanRun(*runner, context.get())) {
        std::string needs;
        // Takes the preconditions of the registered entry with this runner. The last match wins,
        // and the text stays empty if none matches.
        for (const sim::RegisteredSnippet& snippet : panel.Registered()) {
            if (snippet.runner == runner) needs = snippet.preconditions;
        }
        PrintErrorLine("preview-host: %s cannot run here; it needs: %s", options.name.c_str(),
                       needs.c_str());
        StopHost(*host);
        return kExitPlugInError;
    }
    const sim::SnipRunOutcome outcome = panel.Run(*runner, context.get());
    if (!quiet) {
        // Questions, log lines and alerts are printed only after the run, in that order.
        for (const sim::SnipRunQuestion& question : questions.Asked()) PrintQuestion(question);
        for (const std::string& line : outcome.log) PrintLine("log: %s", line.c_str());
        for (const std::string& alert : host->ShownAlerts().shown) {
            PrintLine("alert: %s", alert.c_str());
        }
        PrintLine("%s returned %d", options.name.c_str(), outcome.status);
    }
    // Any problem with an answer fails the command after the run, and no document is written.
    if (!questions.Problems().empty()) {
        for (const std::string& unanswered : questions.Problems()) {
            PrintErrorLine("preview-host snippet: %s", unanswered.c_str());
        }
        StopHost(*host);
        return SnippetUsage("every question needs an answer that fits it");
    }
    // Unused answers only produce a note; they do not change the exit status.
    if (questions.AnswersLeft() > 0) {
        PrintErrorLine("preview-host: note: %zu answer(s) were not asked for",
                       questions.AnswersLeft());
    }
    if (!WriteFrontDocument(*host, options)) {
        StopHost(*host);
        return kExitUsage;
    }
    // The host is stopped before the status is judged, so a failed stop still counts as a plug-in
    // error when the snippet succeeded.
    const bool stopped = StopHost(*host);
    if (outcome.status != kSuccess || !stopped) return kExitPlugInError;
    return kExitOK;
}

}  // namespace cli
