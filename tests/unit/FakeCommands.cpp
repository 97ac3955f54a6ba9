/*
 * Each test gets a temporary folder placed first on PATH, so shell scripts written there shadow
 * real commands of the same name. TearDown restores PATH and CommandTimeLimit and deletes the
 * folder. The fake mount and mnthome append their name to calls.log and print a fixture file.
 * TakeCalls reads that log and deletes it, so its next call sees only later runs.
 */
#include "FakeCommands.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "preview/RunCommand.h"
#include "support/TemporaryFolder.h"
#include "support/TestHost.h"

void FakeCommandsTest::SetUp() {
    folder_ = std::make_unique<testing_support::TemporaryFolder>();
    const char* path = getenv("PATH");
    // An unset PATH is saved as an empty string and restored that way.
    savedPath_ = path ? path : "";
    setenv("PATH", (folder_->Path() + ":" + savedPath_).c_str(), 1);
}

void FakeCommandsTest::TearDown() {
    CommandTimeLimit = kCommandTimeLimit;
    setenv("PATH", savedPath_.c_str(), 1);
    folder_.reset();
}

void FakeCommandsTest::WriteProgram(const std::string& name, const std::string& body) {
    WriteFile(name, "#!/bin/sh\n" + body);
    // Mode 0755 makes the script executable, so a PATH lookup can run it.
    chmod(PathOf(name).c_str(), 0755);
}

void FakeCommandsTest::WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(PathOf(name), std::ios::binary) << content;
}

std::string FakeCommandsTest::ReadFile(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool FakeCommandsTest::FileExists(const std::string& name) const {
    return std::filesystem::exists(PathOf(name));
}

void FakeCommandsTest::RemoveFile(const std::string& name) {
    std::filesystem::remove(PathOf(name));
}

void FakeCommandsTest::InstallMount(const std::string& listing) {
    WriteFile("mount.txt", listing);
    WriteProgram("mount", "echo mount >> '" + PathOf("calls.log") + "'\ncat '" +
                              PathOf("mount.txt") + "'\n");
}

void FakeCommandsTest::InstallMnthome(const std::string& output) {
    WriteFile("mnthome.txt", output);
    // printf repeats its format for each argument, writing each followed by a zero byte, so
    // arguments holding spaces stay apart.
    WriteProgram("mnthome", "echo mnthome >> '" + PathOf("calls.log") +
                                "'\nprintf '%s\\0' \"$@\" > '" + PathOf("mnthome.args") +
                                "'\ncat '" + PathOf("mnthome.txt") + "'\n");
}

std::string FakeCommandsTest::TakeCalls() {
    std::string calls = ReadFile("calls.log");
    RemoveFile("calls.log");
    return calls;
}

void FakeCommandsTest::UseOnlyFakePrograms() { setenv("PATH", folder_->Path().c_str(), 1); }
