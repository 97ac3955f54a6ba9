// Output files the user names: written whole or not at all, never through a name the writer did
// not choose, and never by replacing something that is not a regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "files/OutputFile.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ReadWholeFile;
using testing_support::WriteWholeFile;

mode_t Permissions(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(0, ::stat(path.c_str(), &status));
    return status.st_mode & 07777;
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class OutputFileTest : public ::testing::Test {
protected:
    bool Write(const std::string& name, const std::string& content) {
        error.clear();
        return sim::WriteOutputFile(folder + "/" + name, content, error);
    }
    testing_support::TemporaryFolder scratch;
    std::string folder = scratch.Path();
    std::string error;
};

TEST_F(OutputFileTest, ANewNameGetsTheFileWithTheUmasksPermissions) {
    const mode_t mask = ::umask(027);
    const bool written = Write("new.xmp", "packet");
    ::umask(mask);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ("packet", ReadWholeFile(folder + "/new.xmp"));
    EXPECT_EQ(0640u, Permissions(folder + "/new.xmp"));
    EXPECT_EQ(std::set<std::string>{"new.xmp"}, Names(folder));
}

TEST_F(OutputFileTest, ARegularFileIsReplacedWholeAndKeepsItsPermissions) {
    WriteWholeFile(folder + "/old.xmp", "a longer old content");
    ::chmod((folder + "/old.xmp").c_str(), 0604);
    ASSERT_TRUE(Write("old.xmp", "new")) << error;
    EXPECT_EQ("new", ReadWholeFile(folder + "/old.xmp"));
    EXPECT_EQ(0604u, Permissions(folder + "/old.xmp"));
    EXPECT_EQ(std::set<std::string>{"old.xmp"}, Names(folder));
}

// The old writer wrote PATH.tmp, following a link planted there and clobbering what was there.
TEST_F(OutputFileTest, NamesBesideTheTargetAreLeftAlone) {
    WriteWholeFile(folder + "/victim", "keep me");
    fs::create_symlink(folder + "/victim", folder + "/out.xmp.tmp");
    WriteWholeFile(folder + "/record.xml.tmp", "someone's file");
    ASSERT_TRUE(Write("out.xmp", "packet")) << error;
    ASSERT_TRUE(Write("record.xml", "record")) << error;
    EXPECT_EQ("keep me", ReadWholeFile(folder + "/victim"));
    EXPECT_TRUE(fs::is_symlink(folder + "/out.xmp.tmp"));
    EXPECT_EQ("someone's file", ReadWholeFile(folder + "/record.xml.tmp"));
    EXPECT_EQ("packet", ReadWholeFile(folder + "/out.xmp"));
    EXPECT_EQ("record", ReadWholeFile(folder + "/record.xml"));
}

// A link to a regular file is replaced by the file, as renaming does; what it named stays.
TEST_F(OutputFileTest, ALinkToARegularFileIsReplacedNotFollowed) {
    WriteWholeFile(folder + "/elsewhere", "keep me");
    fs::create_symlink(folder + "/elsewhere", folder + "/link.xmp");
    ASSERT_TRUE(Write("link.xmp", "packet")) << error;
    EXPECT_FALSE(fs::is_symlink(folder + "/link.xmp"));
    EXPECT_EQ("packet", ReadWholeFile(folder + "/link.xmp"));
    EXPECT_EQ("keep me", ReadWholeFile(folder + "/elsewhere"));
}

// Whatever waits in the pipe, without waiting for more.
std::string Drain(int pipe) {
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    return text;
}

// A pipe, or a link to one as /dev/stdout may be, is written straight and stays what it was.
TEST_F(OutputFileTest, APipeOrALinkToOneIsWrittenStraight) {
    const std::string pipe = folder + "/pipe";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    fs::create_symlink(pipe, folder + "/stdout");
    // Open for reading first, so that the writer finds a reader and the test never blocks.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_LE(0, reader);
    for (const char* name : {"pipe", "stdout"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Write(name, "through the pipe")) << error;
        EXPECT_EQ("through the pipe", Drain(reader));
        EXPECT_TRUE(fs::is_fifo(pipe));
    }
    ::close(reader);
    EXPECT_TRUE(fs::is_symlink(folder + "/stdout"));
}

TEST_F(OutputFileTest, RefusesWhatItCannotWriteAndSaysWhy) {
    fs::create_directories(folder + "/folder/inside");
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {folder + "/folder", "cannot write " + folder + "/folder: it is a folder"},
        {folder + "/missing/out.xmp",
         "cannot write " + folder + "/missing/out.xmp: No such file or directory"},
        {"", "cannot write \"\": no file named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(sim::WriteOutputFile(c.path, "content", error));
        EXPECT_EQ(c.error, error);
    }
    EXPECT_TRUE(fs::exists(folder + "/folder/inside"));
    EXPECT_EQ(std::set<std::string>{"folder"}, Names(folder));
}

}  // namespace
