// preview-host settings: the settings dialog worked from the command line, run after run on one
// preferences file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using testing_support::CommandResult;
using testing_support::RunShell;

namespace {

// Each test gets its own preferences file in a fresh folder. Successive `Settings` calls within
// one test share state only through that file.
class SettingsCommandTest : public ::testing::Test {
protected:
    // Appends `arguments` unquoted, so several `--set` options can be split by the shell.
    CommandResult Settings(const std::string& arguments) {
        return RunShell(std::string(PREVIEW_HOST_PATH) + " settings --plugin " + PLUGIN_PATH +
                        " --prefs " + prefs_ + " " + arguments);
    }
    // The exact block the host prints for the dialog, four lines in this order. Tests search for
    // it as a substring.
    static std::string Shown(const char* resolution, const char* embed, const char* pdf,
                             const char* text) {
        return std::string("the settings dialog showed:\n  Resolution (dpi): ") + resolution +
               "\n  Build and embed the preview: " + embed +
               "\n  Include the PDF rendering: " + pdf + "\n  List text frames: " + text + "\n";
    }
    // The three stored values, indexed 0 to 2 and quoted. The text switch has no stored entry.
    static std::string Stored(const char* resolution, const char* embed, const char* pdf) {
        return std::string("stored preferences:\n  0: \"") + resolution + "\"\n  1: \"" + embed +
               "\"\n  2: \"" + pdf + "\"\n";
    }

    testing_support::TemporaryFolder folder_;
    std::string prefs_ = folder_.Path() + "/prefs";
};

// Run 1 shows defaults and stores them. Run 2 still shows 72/on/off/on, because the dialog shows
// what was stored before `--set` applies, then stores 150/false/true. `text=false` is not stored,
// so run 3 shows `text` on again with 150/off/on. Run 4 shows that same state and stores
// true/false for `embed` and `pdf`.
TEST_F(SettingsCommandTest, EachRunShowsWhatTheLastStoredAndTheTextSwitchStartsOn) {
    struct Run {
        const char* arguments;
        std::string shown;
        std::string stored;
    } runs[] = {
        {"", Shown("72", "on", "off", "on"), Stored("72", "true", "false")},
        {"--set resolution=150 --set embed=false --set pdf=true --set text=false",
         Shown("72", "on", "off", "on"), Stored("150", "false", "true")},
        {"", Shown("150", "off", "on", "on"), Stored("150", "false", "true")},
        {"--set embed=true --set pdf=false", Shown("150", "off", "on", "on"),
         Stored("150", "true", "false")},
    };
    // The runs must go in this order, since each one reads what the one before left in the
    // preferences file.
    for (const Run& run : runs) {
        SCOPED_TRACE(run.arguments);
        CommandResult result = Settings(run.arguments);
        ASSERT_EQ(0, result.status) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(run.shown)) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(run.stored)) << result.output;
    }
}

TEST_F(SettingsCommandTest, ResolutionThatIsNotANumberIsStoredAsTypedAndSaidSo) {
    CommandResult result = Settings("--set resolution=abc");
    ASSERT_EQ(0, result.status) << result.output;
    EXPECT_NE(std::string::npos,
              result.output.find("resolution 'abc' is not a number: it is stored as typed, and "
                                 "the plug-in renders at 72 dpi\n"))
        << result.output;
    EXPECT_NE(std::string::npos, result.output.find(Stored("abc", "true", "false")));
    result = Settings("");
    // The next run's dialog shows the stored "abc" as 0.
    EXPECT_NE(std::string::npos, result.output.find("Resolution (dpi): 0\n")) << result.output;
}

// The note on a resolution the plug-in does not render at as typed says what it renders at, and
// the page renderings show it: a page 36 points wide renders round(36 * r / 72) pixels wide at r
// dpi, halves up.
TEST_F(SettingsCommandTest, TheResolutionNoteSaysWhatThePlugInRendersAt) {
    // A single page 36 points square; its rendered width follows from the resolution alone.
    const std::string document = folder_.Path() + "/page.json";
    std::ofstream(document) << R"({"format": 1, "name": "page.ldoc",
        "spreads": [{"pages": [{"width": 36, "height": 36}], "items": []}]})";
    const std::string record = folder_.Path() + "/record.xml";
    // `rendered` is the dpi the plug-in is expected to use. For example, "120dpi" is not a number,
    // yet renders at 120. The values 0, -5, nan, 1e400 and 0x10 render at 72, 0.5 at 1 and 5000 at
    // 2400.
    struct Case {
        const char* typed;
        const char* note;  // null: none
        double rendered;
    } cases[] = {
        {"150", nullptr, 150},
        {"96.5", nullptr, 96.5},
        {"abc",
         "resolution 'abc' is not a number: it is stored as typed, and the plug-in renders "
         "at 72 dpi",
         72},
        {"120dpi",
         "resolution '120dpi' is not a number: it is stored as typed, and the plug-in "
         "renders at 120 dpi",
         120},
        {"0", "resolution '0' is stored as typed, and the plug-in renders at 72 dpi", 72},
        {"-5", "resolution '-5' is stored as typed, and the plug-in renders at 72 dpi", 72},
        {"nan", "resolution 'nan' is stored as typed, and the plug-in renders at 72 dpi", 72},
        {"1e400", "resolution '1e400' is stored as typed, and the plug-in renders at 72 dpi", 72},
        {"0x10", "resolution '0x10' is stored as typed, and the plug-in renders at 72 dpi", 72},
        {"0.5", "resolution '0.5' is stored as typed, and the plug-in renders at 1 dpi", 1},
        {"5000", "resolution '5000' is stored as typed, and the plug-in renders at 2400 dpi", 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CommandResult result = RunShell(
            std::string(PREVIEW_HOST_PATH) + " run " + document + " --plugin " + PLUGIN_PATH +
            " --prefs " + prefs_ + " --set 'resolution=" + c.typed + "' --record-out " + record);
        ASSERT_EQ(0, result.status) << result.output;
        if (c.note) {
            EXPECT_NE(std::string::npos, result.output.find(std::string("note: ") + c.note + "\n"))
                << result.output;
        } else {
            // With no note expected, no resolution note of any kind may appear.
            EXPECT_EQ(std::string::npos, result.output.find("resolution '")) << result.output;
        }
        const std::string stored = testing_support::ReadWholeFile(record);
        // Adding 0.5 before `floor` rounds halves up. For example, 96.5 dpi gives 36 * 96.5 / 72 =
        // 48.25, which becomes 48. 150 gives 75, 1 gives 0.5 + 0.5 = 1, and 2400 gives 1200.
        const std::string width =
            std::to_string(static_cast<long>(std::floor(36 * c.rendered / 72 + 0.5)));
        EXPECT_NE(std::string::npos, stored.find(" width=\"" + width + "\">")) << stored;
    }
}

// Bad arguments end with status 2 and the unloadable module with status 1, each with its own
// message.
TEST_F(SettingsCommandTest, RefusesBadArgumentsAndAModuleItCannotLoad) {
    struct Case {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"--set embed=maybe", 2, "takes true or false"},
        {"--set colour=red", 2, "--set takes resolution=NUMBER"},
        {"--set resolution", 2, "--set takes resolution=NUMBER"},
        {"--set", 2, "--set needs KEY=VALUE"},
        {"--bogus", 2, "unexpected argument '--bogus'"},
        {"--prefs ''", 2, "--prefs needs a value"},
        {"--plugin ''", 2, "--plugin needs a value"},
        {"--plugin /nonexistent/KAV5TOV.so", 1, "cannot load plug-in module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        CommandResult result = Settings(c.arguments);
        EXPECT_EQ(c.status, result.status) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(c.message)) << result.output;
    }
}

}  // namespace
