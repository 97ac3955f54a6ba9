#pragma once
// Puts a fresh folder of fake programs first on PATH for one test, so the commands the plug-in
// runs print fixture output and log that they ran.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TemporaryFolder.h"

// A test may shorten the plug-in's CommandTimeLimit; the fixture puts it back.
class FakeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shell script named name in the folder; body follows the "#!/bin/sh" line.
    void WriteProgram(const std::string& name, const std::string& body);
    void WriteFile(const std::string& name, const std::string& content);
    std::string ReadFile(const std::string& name) const;
    bool FileExists(const std::string& name) const;
    void RemoveFile(const std::string& name);
    std::string PathOf(const std::string& name) const { return folder_->Path() + "/" + name; }

    // A mount that prints listing; a mnthome that prints output and keeps its arguments,
    // each followed by a zero byte, in "mnthome.args". Both add their name to "calls.log".
    void InstallMount(const std::string& listing);
    void InstallMnthome(const std::string& output);
    // The programs that ran since the last call, one name a line.
    std::string TakeCalls();
    // PATH holds the folder alone, so only its programs can be found.
    void UseOnlyFakePrograms();

private:
    std::unique_ptr<testing_support::TemporaryFolder> folder_;
    std::string savedPath_;
};
