// Within one build a linked file's layout GUID is read once, however many images link to it.
#include "preview/LayoutGUIDMemo.h"

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TemporaryFolder.h"

namespace {

constexpr char kTagNamespace[] = "http://ns.example.com/layout-tag/";

// The test's own use of the toolkit, to write the files, for as long as the program runs.
const bool toolkitForTests = xmp_init();

// A file whose packet, written by the toolkit, carries the GUID under <KAV5_Layout_Tag:guid>.
void WriteFileWithGUID(const std::string& path, const char* guid) {
    XmpStringPtr prefix = xmp_string_new();
    xmp_register_namespace(kTagNamespace, "KAV5_Layout_Tag", prefix);
    xmp_string_free(prefix);
    XmpPtr xmp = xmp_new_empty();
    xmp_set_property(xmp, kTagNamespace, "guid", guid, 0);
    XmpStringPtr packet = xmp_string_new();
    xmp_serialize(xmp, packet, 0, 0);
    std::ofstream(path, std::ios::binary) << "data\n" << xmp_string_cstr(packet) << "\ndata\n";
    xmp_string_free(packet);
    xmp_free(xmp);
}

std::string GUIDLineOf(const std::string& path) {
    CollectedImage image;
    image.linkPath = PMString(path.c_str());
    std::string line;
    AppendLayoutGUIDLine(image, line);
    return line;
}

std::string Line(const char* guid) {
    return std::string("<KAV5_Layout_GUID>") + guid + "</KAV5_Layout_GUID>\n";
}

TEST(LayoutGUIDMemo, ReadsEachFileOnceWhileItLives) {
    ASSERT_TRUE(toolkitForTests);
    const testing_support::TemporaryFolder scratch;
    const std::string first = scratch.Path() + "/first.dat";
    const std::string second = scratch.Path() + "/second.dat";
    WriteFileWithGUID(first, "guid-1");
    WriteFileWithGUID(second, "guid-2");

    EXPECT_EQ(Line("guid-1"), GUIDLineOf(first));
    {
        const LayoutGUIDMemo memo;
        EXPECT_EQ(Line("guid-1"), GUIDLineOf(first));
        // What the file says later in the same build is not read again.
        WriteFileWithGUID(first, "guid-1-changed");
        EXPECT_EQ(Line("guid-1"), GUIDLineOf(first));
        EXPECT_EQ(Line("guid-2"), GUIDLineOf(second));
        {
            const LayoutGUIDMemo inner;  // does not start afresh
            EXPECT_EQ(Line("guid-1"), GUIDLineOf(first));
        }
        EXPECT_EQ(Line("guid-1"), GUIDLineOf(first));
    }
    // The next build reads the file again, and so does every image outside a build.
    EXPECT_EQ(Line("guid-1-changed"), GUIDLineOf(first));
    WriteFileWithGUID(first, "guid-1-again");
    EXPECT_EQ(Line("guid-1-again"), GUIDLineOf(first));
}

TEST(LayoutGUIDMemo, AFileThatCannotBeReadGivesTheEmptyElementEachTime) {
    const testing_support::TemporaryFolder scratch;
    const std::string missing = scratch.Path() + "/missing.tif";
    const LayoutGUIDMemo memo;
    EXPECT_EQ(Line(""), GUIDLineOf(missing));
    EXPECT_EQ(Line(""), GUIDLineOf(missing));
    EXPECT_EQ(Line(""), GUIDLineOf(""));
}

}  // namespace
