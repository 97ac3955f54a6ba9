// preview-host and the files a user hands it: documents and preferences files that are not
// regular files or are too large, damaged preferences, and output files of every kind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PreferencesFile.h"
#include "document/DocumentLoader.h"
#include "support/NestedPackets.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::RunShell;

namespace {

using testing_support::ReadWholeFile;
using testing_support::WriteWholeFile;

class PreviewHostFilesTest : public ::testing::Test {
protected:
    // Builds one shell command: the host binary, the arguments as given, the plug-in, `--prefs` in
    // single quotes and `--quiet`. The arguments are not quoted, so the shell splits them, and a
    // literal `''` in them reaches the host as an empty argument. An empty `prefs` falls back to
    // `folder/prefs`, so this helper cannot pass an empty preferences path.
    CommandResult PreviewHost(const std::string& arguments, const std::string& prefs = "") {
        return RunShell(std::string(PREVIEW_HOST_PATH) + " " + arguments + " --plugin " +
                        PLUGIN_PATH + " --prefs '" + (prefs.empty() ? folder + "/prefs" : prefs) +
                        "' --quiet");
    }
    // Writes a minimal one-page document (20 by 10) to `folder/doc.json` and returns its path. A
    // second call overwrites the same file.
    std::string Document() {
        const std::string path = folder + "/doc.json";
        WriteWholeFile(path,
                       R"({"format": 1, "spreads": [{"pages": [{"width": 20, "height": 10}]}]})");
        return path;
    }

    // Declared before `folder`, so it is constructed first and `folder` can call `Path()` on it.
    // Members initialise in declaration order, so swapping the two would read an unconstructed
    // object.
    testing_support::TemporaryFolder scratch;
    std::string folder = scratch.Path();
};

// Every case must be refused with status 2 by both `run` and `skip-preview`, each with its own
// message.
TEST_F(PreviewHostFilesTest, DocumentsThatAreNotRegularFilesOrTooLargeAreRefused) {
    // Opening a FIFO for reading blocks until a writer opens it. The test would therefore hang if
    // the host opened this pipe before checking what kind of file it is.
    ASSERT_EQ(0, ::mkfifo((folder + "/pipe.json").c_str(), 0600));
    fs::create_directory(folder + "/folder.json");
    WriteWholeFile(folder + "/large.json", "{}");
    // The file grows to one byte past the limit, so it is refused for its size alone, not for its
    // content.
    fs::resize_file(folder + "/large.json", sim::kDocumentFileLimit + 1);
    // Builds 100000 nested groups as well-formed JSON. Each group opens with `{` and `[`, and each
    // `]}` closes one. The final `]}]}` closes the items, spread, spreads and document, so only
    // the depth check can refuse it.
    std::string deep = R"({"format": 1, "spreads": [{"items": [)";
    for (int i = 0; i < 100000; ++i) deep += R"({"kind": "group", "items": [)";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    WriteWholeFile(folder + "/deep.json", deep + "]}]}");
    const struct {
        std::string document;
        std::string message;
    } cases[] = {
        {folder + "/pipe.json", "pipe.json: cannot be read: it is a pipe, not a regular file"},
        {"/dev/zero", "/dev/zero: cannot be read: it is a device, not a regular file"},
        {folder + "/folder.json", "folder.json: cannot be read: it is a folder, not a file"},
        {folder + "/large.json", "large.json: cannot be read: it is larger than 64 MiB"},
        {folder + "/deep.json", "nests groups deeper than 100 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        for (const char* command : {"run", "skip-preview"}) {
            const CommandResult result = PreviewHost(std::string(command) + " " + c.document);
            EXPECT_EQ(2, result.status) << result.output;
            // The message is matched as a substring, so the path prefix written before the base
            // name is not checked.
            EXPECT_NE(std::string::npos, result.output.find(c.message)) << result.output;
        }
    }
    // The pipe is still a FIFO, so neither command removed or replaced it.
    EXPECT_TRUE(fs::is_fifo(folder + "/pipe.json"));
}

// Only a damaged regular file is moved aside; anything else is left as it is, and the host
// does not start on it.
TEST_F(PreviewHostFilesTest, PreferencesFilesThatCannotBeReadAreLeftAsTheyAre) {
    ASSERT_EQ(0, ::mkfifo((folder + "/pipe").c_str(), 0600));
    fs::create_directory(folder + "/folder");
    // The file starts with the same eight bytes that a preferences file written by the host starts
    // with (checked below). It is refused for its size, not its content.
    WriteWholeFile(folder + "/large", "PHPREFS1");
    fs::resize_file(folder + "/large", sim::kPreferencesFileLimit + 1);
    const struct {
        std::string prefs;
        std::string reason;
    } cases[] = {
        {folder + "/pipe", "it is a pipe, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {folder + "/folder", "it is a folder, not a file"},
        {folder + "/large", "it is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefs);
        const CommandResult result = PreviewHost("settings", c.prefs);
        EXPECT_EQ(2, result.status) << result.output;
        // The whole output must equal this one line, so the host prints nothing else before
        // refusing.
        EXPECT_EQ("preview-host: preferences file " + c.prefs + " cannot be read (" + c.reason +
                      "); left as it is\n",
                  result.output);
        EXPECT_FALSE(fs::exists(c.prefs + ".bad"));
    }
    EXPECT_TRUE(fs::is_fifo(folder + "/pipe"));
    EXPECT_TRUE(fs::is_directory(folder + "/folder"));
    // The exact size shows the file was neither truncated nor rewritten.
    EXPECT_EQ(sim::kPreferencesFileLimit + 1, fs::file_size(folder + "/large"));
}

TEST_F(PreviewHostFilesTest, ADamagedPreferencesFileIsKeptAsBadOrLeftUntouched) {
    const std::string prefs = folder + "/prefs";
    // A small regular file whose content is not a preferences file, so the host moves it aside
    // rather than refusing it.
    WriteWholeFile(prefs, "damaged");
    CommandResult result = PreviewHost("settings", prefs);
    // Status 0: after keeping the damaged file, the host carries on from defaults.
    EXPECT_EQ(0, result.status) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("preferences file " + prefs +
                                                    " is not a preferences file; kept "
                                                    "as " +
                                                    prefs + ".bad, starting from defaults"))
        << result.output;
    EXPECT_EQ("damaged", ReadWholeFile(prefs + ".bad"));
    // The host wrote a fresh preferences file in place of the damaged one.
    EXPECT_EQ("PHPREFS1", ReadWholeFile(prefs).substr(0, 8));

    // FILE.bad cannot be made: the damaged file stays as it was, also after the run.
    fs::remove(prefs + ".bad");
    // A directory holding an entry takes the `.bad` name, so the damaged file cannot be moved
    // there. "(Is a directory)" in the expected message is the system's error text for that
    // failure.
    fs::create_directories(prefs + ".bad/taken");
    WriteWholeFile(prefs, "damaged again");
    result = PreviewHost("settings", prefs);
    // This time the host stops with status 2 instead of starting from defaults.
    EXPECT_EQ(2, result.status) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("preferences file " + prefs +
                                                    " is not a preferences file and "
                                                    "cannot be kept as " +
                                                    prefs +
                                                    ".bad (Is a directory); left as "
                                                    "it is"))
        << result.output;
    EXPECT_EQ("damaged again", ReadWholeFile(prefs));
    EXPECT_TRUE(fs::exists(prefs + ".bad/taken"));
}

// The XMP toolkit would exhaust its stack on these: a document whose packet file nests too deep
// is refused like any bad document, a placed file whose packet does is one without a GUID.
TEST_F(PreviewHostFilesTest, DeeplyNestedXMPIsRefusedOrGivesNoGUID) {
    using testing_support::NestedPacket;
    WriteWholeFile(folder + "/deep.xmp",
                   NestedPacket(testing_support::kStackOverflowingDepth, "DOCUMENT"));
    testing_support::WriteOnePixelTIFF(
        folder + "/deep.tif", NestedPacket(testing_support::kStackOverflowingDepth, "IMAGE"));
    const std::string page = R"("pages": [{"width": 20, "height": 10}])";
    // The packet is named relative to the document, and the expected message shows it resolved
    // against the document's folder.
    WriteWholeFile(folder + "/packet.json", R"({"format": 1, "metadata": {"packet": "deep.xmp"},
                                               "spreads": [{)" +
                                                page + "}]}");
    WriteWholeFile(folder + "/image.json", R"({"format": 1, "spreads": [{)" + page +
                                               R"(, "items": [{"kind": "image",
        "bounds": [0, 0, 10, 10], "links": [{"path": "deep.tif", "name": "deep.tif"}]}]}]})");
    for (const char* command : {"run", "skip-preview"}) {
        SCOPED_TRACE(command);
        const CommandResult result =
            PreviewHost(std::string(command) + " " + folder + "/packet.json");
        EXPECT_EQ(2, result.status) << result.output;
        EXPECT_NE(std::string::npos,
                  result.output.find(folder + "/deep.xmp nests its elements deeper than 100"))
            << result.output;
    }
    // The placed image with the deep packet does not stop the run: it succeeds and records the
    // image without a GUID.
    const CommandResult result =
        PreviewHost("run " + folder + "/image.json --record-out " + folder + "/record.xml");
    ASSERT_EQ(0, result.status) << result.output;
    EXPECT_NE(std::string::npos, ReadWholeFile(folder + "/record.xml")
                                     .find("<Image>\n<KAV5_Layout_GUID></KAV5_Layout_GUID>\n"));
}

TEST_F(PreviewHostFilesTest, OutputFilesAreWrittenWithoutTouchingOtherNames) {
    const std::string document = Document();
    WriteWholeFile(folder + "/victim", "keep me");
    fs::create_symlink(folder + "/victim", folder + "/out.xmp.tmp");
    WriteWholeFile(folder + "/out.xml.tmp", "someone's file");
    CommandResult result = PreviewHost("run " + document + " --xmp-out " + folder +
                                       "/out.xmp --record-out " + folder + "/out.xml");
    ASSERT_EQ(0, result.status) << result.output;
    EXPECT_NE(std::string::npos, ReadWholeFile(folder + "/out.xmp").find("coreMeta1"));
    // `find` returning 0 means the record file starts with `<coreMeta>`.
    EXPECT_EQ(0u, ReadWholeFile(folder + "/out.xml").find("<coreMeta>"));
    EXPECT_EQ("keep me", ReadWholeFile(folder + "/victim"));
    EXPECT_EQ("someone's file", ReadWholeFile(folder + "/out.xml.tmp"));

    // Standard output, here a pipe to the test, reached through a link as /dev/stdout is.
    fs::create_symlink("/proc/self/fd/1", folder + "/stdout");
    result = PreviewHost("skip-preview " + document + " --xmp-out " + folder + "/stdout");
    ASSERT_EQ(0, result.status) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("<x:xmpmeta")) << result.output;
    // The link is still a link: the host wrote through it and did not replace it with a new file.
    EXPECT_TRUE(fs::is_symlink(folder + "/stdout"));

    // Each command and output option is given an empty file name; the shell passes `''` as an
    // empty argument.
    for (const std::string& arguments :
         {"run " + document + " --xmp-out ''", "run " + document + " --record-out ''",
          "skip-preview " + document + " --xmp-out ''",
          "snippet ManipulateTextFrame " + document + " --json-out ''",
          "snippet ManipulateTextFrame " + document + " --xmp-out ''"}) {
        SCOPED_TRACE(arguments);
        result = PreviewHost(arguments);
        EXPECT_EQ(2, result.status) << result.output;
        EXPECT_NE(std::string::npos, result.output.find("needs a file name")) << result.output;
    }

    // The output path is the test folder itself.
    result = PreviewHost("run " + document + " --xmp-out " + folder);
    EXPECT_EQ(2, result.status) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("cannot write " + folder + ": it is a folder"))
        << result.output;
}

}  // namespace
