/*
 * Checks how file paths are turned into the host's text. TruncateAtLastSeparator cuts at the last
 * '/', ':' or '\', whichever comes last. SDKFileHelper gives a colon-separated path that starts
 * with "Disk", the matching file on disk, and the parent path. A relative name is placed under the
 * preview-host folder of XDG_CACHE_HOME.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "snippets/SDKFileHelper.h"
#include "support/TemporaryFolder.h"
#include "support/TestHost.h"

namespace {

TEST(TruncateAtLastSeparatorTest, KeepsWhatComesBeforeTheLastSeparatorOfAnyKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"/Users/me/file.ldoc", "/Users/me"},
        {"Disk:Folder:file.ldoc", "Disk:Folder"},
        {"C:\\work\\file.ldoc", "C:\\work"},
        {"/Users/me/", "/Users/me"},
        {"file.ldoc", ""},
        {"/file.ldoc", ""},
        {"Disk:a/b\\c:d", "Disk:a/b\\c"},
        {"", ""},
    };
    // A trailing separator is cut off, and a name whose only separator comes first, such as
    // "/file.ldoc", gives empty text.
    for (const auto& [path, parent] : cases) {
        EXPECT_EQ(PMString(parent), TruncateAtLastSeparator(PMString(path))) << path;
    }
}

TEST(SDKFileHelperTest, GivesTheHostsTextForTheFileAndItsFolder) {
    const testing_support::TemporaryFolder scratch;
    const std::string& folder = scratch.Path();
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    SDKFileHelper relative(PMString("notes.pdf"));
    // If the folder were /tmp/s, the expected text would be "Disk:tmp:s:preview-host:notes.pdf",
    // because each '/' is replaced by ':'.
    std::string expected = "Disk" + folder + "/preview-host/notes.pdf";
    for (char& c : expected) {
        if (c == '/') c = ':';
    }
    EXPECT_EQ(expected, relative.GetPath().GetUTF8String());
    EXPECT_EQ(folder + "/preview-host/notes.pdf", relative.GetIDFile().GetPath());
    PMString parent = relative.GetParentPath();
    EXPECT_EQ(parent, relative.GetParentPath());
    EXPECT_EQ(TruncateAtLastSeparator(PMString(expected.c_str())), parent);
    // The variable is cleared so that later tests do not resolve paths inside the scratch folder.
    unsetenv("XDG_CACHE_HOME");

    SDKFileHelper fromFile{IDFile("/a/b.pdf")};
    EXPECT_EQ(PMString("Disk:a:b.pdf"), fromFile.GetPath());
    EXPECT_EQ(PMString("Disk:a"), fromFile.GetParentPath());
    // A file with no path gives empty text for both the path and the parent.
    SDKFileHelper empty{IDFile()};
    EXPECT_TRUE(empty.GetPath().IsEmpty());
    EXPECT_TRUE(empty.GetParentPath().IsEmpty());
}

}  // namespace
