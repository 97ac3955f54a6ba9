// preview-host skip-preview: the preview-free save on a document, end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RecordCheck.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using testing_support::CommandResult;
using testing_support::RunShell;

namespace {

using testing_support::ReadWholeFile;
using testing_support::WriteWholeFile;

class SkipPreviewCommandTest : public ::testing::Test {
protected:
    CommandResult PreviewHost(const std::string& command, const std::string& arguments) {
        return RunShell(std::string(PREVIEW_HOST_PATH) + " " + command + " --plugin " +
                        PLUGIN_PATH + " --prefs " + folder + "/prefs " + arguments);
    }
    // A one-page document whose metadata is the packet file, when one is given.
    std::string WriteDocument(const std::string& name, const std::string& packet = "") {
        const std::string path = folder + "/" + name;
        WriteWholeFile(path,
                       std::string("{\"format\": 1, \"name\": \"") + name + "\", \"metadata\": {" +
                           (packet.empty() ? "" : "\"packet\": \"" + packet + "\", ") +
                           "\"properties\": [{\"ns\": \"http://purl.org/dc/elements/1.1/\", "
                           "\"path\": \"title\", \"type\": \"lang-alt\", \"value\": \"Kept\"}]}, "
                           "\"spreads\": [{\"pages\": [{\"width\": 200, \"height\": 100}], "
                           "\"items\": []}], \"masters\": [], \"stories\": []}");
        return path;
    }

    testing_support::TemporaryFolder scratch;
    std::string folder = scratch.Path();
};

TEST_F(SkipPreviewCommandTest, RefusesBadArgumentsAndUnreadableDocumentsWithoutOutput) {
    WriteWholeFile(folder + "/broken.json", "{\"format\": 1, \"spreads\": [");
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"", 2, "no document given"},
        {"a.json b.json", 2, "unexpected argument 'b.json'"},
        {"a.json --xmp-out", 2, "--xmp-out needs a file"},
        {folder + "/missing.json --xmp-out " + folder + "/out.xmp", 2, "missing.json"},
        {folder + "/broken.json --xmp-out " + folder + "/out.xmp", 2, "broken.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        CommandResult result = PreviewHost("skip-preview", c.arguments);
        EXPECT_EQ(c.status, result.status) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(c.message)) << result.output;
        EXPECT_FALSE(std::filesystem::exists(folder + "/out.xmp"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/out.xmp.tmp"));
    }
    CommandResult result = RunShell(std::string(PREVIEW_HOST_PATH) +
                                    " skip-preview a.json --plugin /nonexistent/KAV5TOV.so");
    EXPECT_EQ(1, result.status) << result.output;
}

// A record written by an ordinary save is removed by the preview-free save, which writes none;
// the next ordinary save writes it again.
TEST_F(SkipPreviewCommandTest, PreviewFreeSaveRemovesTheOldRecordAndWritesNone) {
    CommandResult first =
        PreviewHost("run", WriteDocument("plain.json") + " --xmp-out " + folder +
                               "/first.xmp --record-out " + folder + "/first.xml");
    ASSERT_EQ(0, first.status) << first.output;
    ASSERT_NE(std::string::npos, ReadWholeFile(folder + "/first.xmp").find("coreMeta1"));
    testing_support::ExpectSoundRecord(ReadWholeFile(folder + "/first.xml"), {.documentPages = 1});

    const std::string withRecord = WriteDocument("with-record.json", folder + "/first.xmp");
    CommandResult skipped =
        PreviewHost("skip-preview", withRecord + " --xmp-out " + folder + "/skipped.xmp");
    ASSERT_EQ(0, skipped.status) << skipped.output;
    const std::string skippedXmp = ReadWholeFile(folder + "/skipped.xmp");
    EXPECT_EQ(std::string::npos, skippedXmp.find("coreMeta")) << skippedXmp;
    EXPECT_NE(std::string::npos, skippedXmp.find("Kept")) << skippedXmp;

    const std::string withoutRecord = WriteDocument("skipped.json", folder + "/skipped.xmp");
    CommandResult again =
        PreviewHost("run", withoutRecord + " --xmp-out " + folder + "/again.xmp --record-out " +
                               folder + "/again.xml");
    ASSERT_EQ(0, again.status) << again.output;
    EXPECT_NE(std::string::npos, ReadWholeFile(folder + "/again.xmp").find("coreMeta1"));
    testing_support::ExpectSoundRecord(ReadWholeFile(folder + "/again.xml"), {.documentPages = 1});
}

}  // namespace
