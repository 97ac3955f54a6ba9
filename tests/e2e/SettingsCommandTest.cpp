// preview-host settings: the settings dialog worked from the command line, run after run on one
// preferences file.
#include <gtest/gtest.h>

#include <string>

#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestHost.h"

using testing_support::CommandResult;
using testing_support::RunShell;

namespace {

class SettingsCommandTest : public ::testing::Test {
protected:
    CommandResult Settings(const std::string& arguments) {
        return RunShell(std::string(PREVIEW_HOST_PATH) + " settings --plugin " + PLUGIN_PATH +
                        " --prefs " + prefs_ + " " + arguments);
    }
    static std::string Shown(const char* resolution, const char* embed, const char* pdf,
                             const char* text) {
        return std::string("the settings dialog showed:\n  Resolution (dpi): ") + resolution +
               "\n  Build and embed the preview: " + embed +
               "\n  Include the PDF rendering: " + pdf + "\n  List text frames: " + text + "\n";
    }
    static std::string Stored(const char* resolution, const char* embed, const char* pdf) {
        return std::string("stored preferences:\n  0: \"") + resolution + "\"\n  1: \"" + embed +
               "\"\n  2: \"" + pdf + "\"\n";
    }

private:
    testing_support::TemporaryFolder folder_;
    std::string prefs_ = folder_.Path() + "/prefs";
};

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
    EXPECT_NE(std::string::npos, result.output.find("'abc' is not a number")) << result.output;
    EXPECT_NE(std::string::npos, result.output.find(Stored("abc", "true", "false")));
    result = Settings("");
    EXPECT_NE(std::string::npos, result.output.find("Resolution (dpi): 0\n")) << result.output;
}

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
