#include "preview/RunCommand.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "FakeCommands.h"

namespace {
using RunCommandTest = FakeCommandsTest;
using std::chrono::milliseconds;

TEST_F(RunCommandTest, CollectsStandardOutputAndPassesArgumentsUninterpreted) {
    WriteProgram("echoargs", "printf '%s|' \"$@\"\necho ignored >&2\n");
    uint64 length = 99;
    const char* text = RunCommand("echoargs", {"a b", "\"$HOME`id`\\", "", "*"}, length);
    EXPECT_STREQ("a b|\"$HOME`id`\\||*|", text);
    EXPECT_EQ(std::strlen(text), length);
}

TEST_F(RunCommandTest, ProgramThatCannotStartGivesEmptyText) {
    UseOnlyFakePrograms();
    WriteFile("notexecutable", "#!/bin/sh\necho hi\n");
    for (const char* program : {"nosuchprogram", "notexecutable"}) {
        SCOPED_TRACE(program);
        uint64 length = 99;
        EXPECT_STREQ("", RunCommand(program, {}, length));
        EXPECT_EQ(0u, length);
    }
}

TEST_F(RunCommandTest, ZeroByteEndsTheTextButNotTheCount) {
    WriteProgram("zero", "printf 'ab\\000cd'\n");
    uint64 length = 0;
    EXPECT_STREQ("ab", RunCommand("zero", {}, length));
    EXPECT_EQ(5u, length);
}

TEST_F(RunCommandTest, EachRunReplacesThePreviousOutput) {
    WriteProgram("long", "printf 'abcdefgh'\n");
    WriteProgram("short", "printf 'xy'\n");
    uint64 length = 0;
    RunCommand("long", {}, length);
    EXPECT_STREQ("xy", RunCommand("short", {}, length));
    EXPECT_EQ(2u, length);
}

TEST_F(RunCommandTest, OutputBeyondTheBufferIsReadAndDropped) {
    constexpr uint64 kLargestText = kCommandOutputBufferSize - 1;
    for (uint64 size : {kLargestText - 1, kLargestText, kLargestText + 1, uint64{3000000}}) {
        SCOPED_TRACE(size);
        // The program only ends when all it writes has been read.
        WriteProgram("big", "head -c " + std::to_string(size) + " /dev/zero | tr '\\000' x\n");
        uint64 length = 0;
        const char* text = RunCommand("big", {}, length);
        const uint64 kept = std::min(size, kLargestText);
        EXPECT_EQ(kept, length);
        EXPECT_EQ(kept, std::strlen(text));
        EXPECT_EQ('x', text[kept - 1]);
        EXPECT_EQ('\0', CommandOutputBuffer[kLargestText]);
    }
}

TEST_F(RunCommandTest, ProgramThatDoesNotEndIsKilledReapedAndGivesEmptyText) {
    const std::string pidFile = PathOf("pid");
    const char* scripts[] = {
        // Keeps its output open.
        "echo $$ > '%s'\nprintf partial\nexec sleep 30\n",
        // Closes its output, then lingers.
        "echo $$ > '%s'\nprintf partial\nexec >&-\nexec sleep 30\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        RemoveFile("pid");
        char body[512];
        std::snprintf(body, sizeof body, script, pidFile.c_str());
        WriteProgram("hang", body);
        uint64 length = 99;
        EXPECT_STREQ("", RunCommand("hang", {}, length, milliseconds(1500)));
        EXPECT_EQ(0u, length);
        const pid_t pid = std::stoi(ReadFile("pid"));
        // Reaped, so not even a zombie is left.
        EXPECT_EQ(-1, kill(pid, 0));
        EXPECT_EQ(ESRCH, errno);
    }
}

TEST_F(RunCommandTest, ProgramsStartedByAHungProgramEndWithIt) {
    WriteProgram("spawner", "sleep 30 &\necho $! > '" + PathOf("pid") + "'\nexec sleep 30\n");
    uint64 length = 99;
    EXPECT_STREQ("", RunCommand("spawner", {}, length, milliseconds(1500)));
    const std::string stat = "/proc/" + std::to_string(std::stoi(ReadFile("pid"))) + "/stat";
    // A killed process takes a moment to die; then it is gone, or waits for its new parent.
    std::string state;
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::ifstream status(stat);
        std::string pid, name;
        state.clear();
        if (!(status >> pid >> name >> state) || state == "Z") break;
        std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_TRUE(state.empty() || state == "Z") << state;
}
}  // namespace
