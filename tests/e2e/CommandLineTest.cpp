// preview-host's command line: the usage when asked for, usage errors, where --plugin looks, text
// from outside printed with its control characters escaped, and numbers in plain decimal.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "Console.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"

using testing_support::CommandResult;
using testing_support::RunShell;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// preview-host's standard output alone.
CommandResult StandardOutput(const std::string& arguments) {
    // Standard error is sent to /dev/null inside the subshell, so the captured output holds
    // standard output alone.
    return RunShell("(" + std::string(PREVIEW_HOST_PATH) + " " + arguments + " 2>/dev/null)");
}

// RunShell's output here also holds standard error, where the usage-error messages are expected.
CommandResult PreviewHost(const std::string& arguments) {
    return RunShell(std::string(PREVIEW_HOST_PATH) + " " + arguments);
}

}  // namespace

TEST(CommandLine, PrintsTheUsageOnStandardOutputWhenAskedFor) {
    // The full usage starts with the run line; everyCommand tells whether the output also carries
    // the indented info line of the full listing.
    const std::string all = "usage: preview-host run DOCUMENT.json";
    const struct {
        const char* arguments;
        std::string usage;
        bool everyCommand;
    } cases[] = {
        {"--help", all, true},
        {"-h", all, true},
        {"help", all, true},
        {"help snippet", "usage: preview-host snippet NAME DOCUMENT.json", false},
        {"--help info", "usage: preview-host info [--plugin PATH]", false},
        {"run --help", all, false},
        {"info -h", "usage: preview-host info [--plugin PATH]", false},
        {"settings --help", "usage: preview-host settings [--set KEY=VALUE ...]", false},
        {"skip-preview doc.json -h", "usage: preview-host skip-preview DOCUMENT.json", false},
        {"snippet ManipulateTextFrame doc.json --help", "usage: preview-host snippet NAME", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult result = StandardOutput(c.arguments);
        // Usage that was asked for is a success with status 0, unlike the usage errors below,
        // which exit with 2.
        EXPECT_EQ(0, result.status) << result.output;
        // A find result of 0 requires the usage at the very start of standard output, not just
        // somewhere in it.
        EXPECT_EQ(0u, result.output.find(c.usage)) << result.output;
        // Seven spaces before "preview-host info" mark a continuation line of the full usage; a
        // single command's usage has none.
        EXPECT_EQ(c.everyCommand, Contains(result.output, "       preview-host info"))
            << result.output;
    }
}

TEST(CommandLine, WordsItCannotUseAreUsageErrors) {
    // An empty --plugin value gets the same message as a missing one.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"", "preview-host: no command given"},
        {"frobnicate", "preview-host: unknown command 'frobnicate'"},
        {"help frobnicate", "no command 'frobnicate' to show the usage of"},
        {"info --plugin ''", "preview-host info: --plugin needs a value"},
        {"info --plugin", "preview-host info: --plugin needs a value"},
        {"info --quiet", "preview-host info: unexpected argument '--quiet'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult result = PreviewHost(c.arguments);
        // Status 2 marks a usage error; status 1 is used below for a plug-in module that cannot be
        // loaded.
        EXPECT_EQ(2, result.status) << result.output;
        EXPECT_TRUE(Contains(result.output, c.message)) << result.output;
        EXPECT_TRUE(Contains(result.output, "usage: preview-host")) << result.output;
        // Usage errors go to standard error only, so with it discarded the output must be empty.
        EXPECT_EQ("", StandardOutput(c.arguments).output);
    }
}

// dlopen looks for a name without a slash on the library search path; preview-host takes it as
// any other file name, in the current folder.
TEST(CommandLine, APlugInNameWithoutASlashNamesAFileInTheCurrentFolder) {
    namespace fs = std::filesystem;
    const testing_support::TemporaryFolder scratch;
    const fs::path module(PLUGIN_PATH);
    // The symlinks put the plug-in and its resources folder into the scratch folder under bare
    // names, so --plugin KAV5TOV.so can resolve only through the current folder.
    fs::create_symlink(module, scratch.Path() + "/KAV5TOV.so");
    fs::create_symlink(module.parent_path() / "KAV5TOV.resources",
                       scratch.Path() + "/KAV5TOV.resources");
    // The small document gives run something to open in the libm case below.
    testing_support::WriteWholeFile(
        scratch.Path() + "/doc.json",
        R"({"format": 1, "spreads": [{"pages": [{"width": 20, "height": 10}]}]})");
    const std::string in = "cd '" + scratch.Path() + "' && ";
    CommandResult result = RunShell(in + PREVIEW_HOST_PATH + " info --plugin KAV5TOV.so");
    EXPECT_EQ(0, result.status) << result.output;
    // The report shows the bare name resolved as ./KAV5TOV.so, which is the current folder.
    EXPECT_TRUE(Contains(result.output, "plug-in 0x193000 (KAV5TOV) from ./KAV5TOV.so\n"))
        << result.output;
    // libm.so.6 is on the library search path but not in the scratch folder, so both info and run
    // must fail with status 1 and name ./libm.so.6.
    for (const char* command : {" info", " run doc.json --prefs prefs"}) {
        result = RunShell(in + PREVIEW_HOST_PATH + command + " --plugin libm.so.6");
        EXPECT_EQ(1, result.status) << result.output;
        EXPECT_TRUE(Contains(result.output, "cannot load plug-in module ./libm.so.6"))
            << result.output;
    }
}

TEST(CommandLine, PrintableTextHasItsControlCharactersEscaped) {
    const struct {
        std::string text;
        std::string printable;
    } cases[] = {
        {"plain text, \xC3\xBC, \xF0\x9F\x98\x80 and a \\",
         "plain text, \xC3\xBC, \xF0\x9F\x98\x80 and a \\"},
        {"\x1B]0;title\x07\x1B[2J", "\\x1b]0;title\\x07\\x1b[2J"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {std::string("nul\0del\x7F", 8), "nul\\x00del\\x7f"},
        {"C1 \xC2\x9B"
         "31m",
         "C1 \\u009b31m"},
        {"bytes \xFF\xFE and a cut \xC3", "bytes \\xff\\xfe and a cut \\xc3"},
        {"overlong \xE0\x80\xBC, surrogate \xED\xA0\x80",
         "overlong \\xe0\\x80\\xbc, surrogate \\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printable);
        EXPECT_EQ(c.printable, cli::Printable(c.text));
    }
}

// A document's name, its file's path, its story text in a snippet's log: nothing of it reaches the
// terminal as a control character.
TEST(CommandLine, TextFromOutsideReachesTheTerminalEscaped) {
    const testing_support::TemporaryFolder scratch;
    // The file name, the document's name and its story text each carry escape sequences, so every
    // outside source is exercised.
    const std::string document = scratch.Path() + "/doc\x1B[31m.json";
    testing_support::WriteWholeFile(document, R"({"format": 1, "name": "bell\u0007 \u001b[2J.ldoc",
      "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
        {"kind": "text", "bounds": [20, 20, 220, 80], "story": 0}]}],
      "stories": [{"text": "Hello \u001b]0;owned\u0007 world"}]})");
    const std::string common = std::string(" --plugin ") + PLUGIN_PATH + " --prefs '" +
                               scratch.Path() + "/prefs' '" + document + "'";
    const CommandResult run = PreviewHost("run" + common);
    // Answering with the operation's name on the only selected item runs Inspect text in frame,
    // which logs the story text.
    const CommandResult snippet = PreviewHost(
        "snippet ManipulateTextFrame --select 'spreads[0].items[0]' --answer 'Inspect text in "
        "frame'" +
        common);
    // A missing file whose name holds an escape must also be reported escaped, with status 2.
    const CommandResult missing = PreviewHost("run '" + scratch.Path() + "/gone\x1B[31m.json'");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(0, snippet.status) << snippet.output;
    EXPECT_EQ(2, missing.status) << missing.output;
    EXPECT_TRUE(Contains(run.output, "document bell\\x07 \\x1b[2J.ldoc opened from " +
                                         scratch.Path() + "/doc\\x1b[31m.json"))
        << run.output;
    EXPECT_TRUE(Contains(snippet.output, "log: Hello \\x1b]0;owned\\x07 world")) << snippet.output;
    EXPECT_TRUE(Contains(missing.output, "gone\\x1b[31m.json")) << missing.output;
    // Apart from the escaped forms checked above, no raw ESC or BEL byte may appear in any of the
    // three outputs.
    for (const std::string& output : {run.output, snippet.output, missing.output}) {
        EXPECT_EQ(std::string::npos, output.find_first_of("\x1B\x07")) << output;
    }
}

// Every number on the command line is plain decimal: a service ID for --signal, an --answer that
// names a choice by its index, and one that gives a whole number (a question from 0 to 18 here).
// Any other text is a usage error, and nothing is written.
TEST(CommandLine, NumbersArePlainDecimal) {
    const testing_support::TemporaryFolder scratch;
    const std::string folder = scratch.Path();
    testing_support::WriteWholeFile(folder + "/doc.json", R"({"format": 1, "name": "n.ldoc",
      "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
        {"kind": "text", "bounds": [20, 20, 220, 80], "story": 0}]}],
      "stories": [{"text": "First Second Third"}]})");
    // Every use writes its result to out.xmp, and whether the file exists afterwards tells a run
    // that went ahead from a refused one.
    const std::string common = std::string(" --plugin ") + PLUGIN_PATH + " --prefs '" + folder +
                               "/prefs' '" + folder + "/doc.json' --xmp-out '" + folder +
                               "/out.xmp'";
    const std::string snippet =
        "snippet ManipulateTextFrame --select 'spreads[0].items[0]' --answer ";
    // Only 0 and 4 are accepted as indices in the cases, so only their names are mapped; any other
    // index maps to an empty name that is never checked.
    const std::map<int64_t, std::string> operations = {{0, "Inspect text frame"},
                                                       {4, "Delete text frame"}};
    constexpr int64_t kRefused = -1;
    // The signal takes decimals up to 4294967295, the largest 32-bit unsigned value; an index must
    // name one of the 13 operations, so 18 is refused; a number must fall within the question's
    // range, 0 to 18. Leading zeros, signs, spaces, hex, fractions, exponents and non-ASCII digits
    // are refused for all three.
    const struct {
        std::string text;
        int64_t signal, index, number;  // the value taken, or kRefused
    } cases[] = {
        {"4", 4, 4, 4},
        {"0", 0, 0, 0},
        {"18", 18, kRefused, 18},
        {"3600", 3600, kRefused, kRefused},
        {"4294967295", 4294967295, kRefused, kRefused},
        {"4294967296", kRefused, kRefused, kRefused},
        {"99999999999999999999", kRefused, kRefused, kRefused},
        {" 4", kRefused, kRefused, kRefused},
        {"4 ", kRefused, kRefused, kRefused},
        {"+4", kRefused, kRefused, kRefused},
        {"04", kRefused, kRefused, kRefused},
        {"00", kRefused, kRefused, kRefused},
        {"-0", kRefused, kRefused, kRefused},
        {"-4", kRefused, kRefused, kRefused},
        {"0x3600", kRefused, kRefused, kRefused},
        {"07020", kRefused, kRefused, kRefused},
        {"4.0", kRefused, kRefused, kRefused},
        {"4e0", kRefused, kRefused, kRefused},
        {"\xEF\xBC\x94", kRefused, kRefused, kRefused},  // a fullwidth digit four
        {"", kRefused, kRefused, kRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // Single quotes make the shell pass each text as one argument, even when it is empty or
        // has spaces.
        const std::string quoted = "'" + c.text + "'";
        // Each text is tried three ways: as --signal to run, as the answer to the operation
        // question, and as the second answer after operation 11, Select frame displaying
        // TextIndex, whose TextIndex question runs from 0 to 18 for this story.
        const struct {
            const char* use;
            std::string arguments;
            int64_t expected;
            std::string taken;
        } uses[] = {
            {"signal", "run --signal " + quoted, c.signal,
             "signal " + std::to_string(c.signal) + " delivered\n"},
            {"answer index", snippet + quoted, c.index,
             "question \"operation?\" (13 choices): " +
                 (operations.contains(c.index) ? operations.at(c.index) : "") + "\n"},
            {"answer number", snippet + "11 --answer " + quoted, c.number,
             "question \"TextIndex\" (0 to 18): " + std::to_string(c.number) + "\n"},
        };
        for (const auto& use : uses) {
            SCOPED_TRACE(use.use);
            // The output file is removed first, so a refused run cannot be credited with a file
            // left by the previous one.
            std::filesystem::remove(folder + "/out.xmp");
            const CommandResult result = PreviewHost(use.arguments + common);
            // A refused text is a usage error: status 2, the usage printed, and no file written.
            if (use.expected == kRefused) {
                EXPECT_EQ(2, result.status) << result.output;
                EXPECT_TRUE(Contains(result.output, "usage: preview-host")) << result.output;
                EXPECT_FALSE(std::filesystem::exists(folder + "/out.xmp"));
            } else {
                EXPECT_EQ(0, result.status) << result.output;
                // An accepted text must appear in the output as its plain decimal value; for
                // example, the index 4 must produce the Delete text frame line.
                EXPECT_TRUE(Contains(result.output, use.taken)) << result.output;
                EXPECT_TRUE(std::filesystem::exists(folder + "/out.xmp"));
            }
        }
    }
}
