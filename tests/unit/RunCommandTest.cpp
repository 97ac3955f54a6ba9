#include "preview/RunCommand.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "FakeCommands.h"

namespace {
using std::chrono::milliseconds;

class RunCommandTest : public FakeCommandsTest {
protected:
    // Runs a program that never ends. It writes its process ID into "pid" (whole, by a rename)
    // once it has got as far as the test needs; the time limit starts short, so the suite does not
    // wait on it, and doubles until the program got that far before it was killed.
    const char* RunUntilKilled(const char* program, uint64& length) {
        for (milliseconds limit{100};; limit *= 2) {
            RemoveFile("pid");
            const char* text = RunCommand(program, {}, length, limit);
            if (FileExists("pid") || limit > std::chrono::seconds(10)) return text;
        }
    }
};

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

constexpr char kWritePid[] = "echo %s > pid.tmp && mv pid.tmp pid\n";

TEST_F(RunCommandTest, ProgramThatDoesNotEndIsKilledReapedAndGivesEmptyText) {
    const char* scripts[] = {
        // Keeps its output open.
        "printf partial\n%sexec sleep 30\n",
        // Closes its output, then lingers.
        "printf partial\nexec >&-\n%sexec sleep 30\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        char writePid[128], body[512];
        std::snprintf(writePid, sizeof writePid, kWritePid, "$$");
        std::snprintf(body, sizeof body, script, writePid);
        WriteProgram("hang", "cd '" + PathOf("") + "'\n" + body);
        uint64 length = 99;
        EXPECT_STREQ("", RunUntilKilled("hang", length));
        EXPECT_EQ(0u, length);
        const pid_t pid = std::stoi(ReadFile("pid"));
        // Reaped, so not even a zombie is left.
        EXPECT_EQ(-1, kill(pid, 0));
        EXPECT_EQ(ESRCH, errno);
    }
}

TEST_F(RunCommandTest, ProgramsStartedByAHungProgramEndWithIt) {
    char writePid[128];
    std::snprintf(writePid, sizeof writePid, kWritePid, "$!");
    WriteProgram("spawner", "cd '" + PathOf("") + "'\nsleep 30 &\n" + writePid + "exec sleep 30\n");
    uint64 length = 99;
    EXPECT_STREQ("", RunUntilKilled("spawner", length));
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
