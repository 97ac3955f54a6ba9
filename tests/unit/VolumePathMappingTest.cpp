/*
 * Checks how a path under /Volumes/ becomes a UNC path, using the output of a fake mount program
 * and, for AFP volumes, of mnthome. Each case installs those fakes and maps a copy of the path. It
 * then compares both the result and the programs that ran, so a path outside /Volumes/ must run
 * nothing. A path that cannot be mapped is left exactly as given. Further tests call the two
 * helpers directly and cover a missing or hanging mount and how the volume name reaches mnthome.
 */
#include "preview/VolumePathMapping.h"

#include "FakeCommands.h"
#include "preview/RunCommand.h"

namespace {
using namespace std::string_literals;

// One row: the listing mount prints, what mnthome prints, the path before and after mapping, and
// the expected calls.
struct MappingCase {
    const char* name;
    std::string listing;
    // A null here removes mnthome instead of installing it.
    const char* mnthomeOutput;  // null: no mnthome on PATH
    std::string path;
    std::string expected;
    // One program name and line feed per run, so "mount\n" means mount alone ran.
    const char* calls;
};

const std::string kSmbShare = "//jo@srv/Share on /Volumes/Share (smbfs, nodev, nosuid)\n";
// An AFP line whose source names no server, so mapping it needs mnthome.
const std::string kAfpProjects =
    "afp_0TQCKy2Ivay00nHZR00vTuUk-1.2d000006 on /Volumes/Projects (afpfs, nodev, nosuid)\n";
const char* const kProjectsDetails =
    "Mounted volume:\nThe sharepoint (Projects) is mounted\nAFP Server Name: fs01\nmore\n";

class VolumePathMappingTest : public FakeCommandsTest {
protected:
    void Check(const std::vector<MappingCase>& cases) {
        for (const MappingCase& c : cases) {
            SCOPED_TRACE(c.name);
            InstallMount(c.listing);
            if (c.mnthomeOutput) {
                InstallMnthome(c.mnthomeOutput);
            } else {
                // Shows that mapping goes on when mnthome is absent.
                RemoveFile("mnthome");
            }
            // Drops calls made while installing, so only the mapping's own program runs are
            // compared.
            TakeCalls();
            std::string path = c.path;
            MapVolumePathToUNC(path);
            EXPECT_EQ(c.expected, path);
            EXPECT_EQ(c.calls, TakeCalls());
        }
    }
};

TEST_F(VolumePathMappingTest, MapsThroughTheMountListing) {
    const std::string unmapped = "/Volumes/Share/img/a.tif";
    // Only an exact "/Volumes/" prefix with a slash after the volume name is looked up. The server
    // runs from after @ to the first slash, without any port. The share runs from that slash to
    // the " on " before the mount point, slashes becoming backslashes, nothing decoded. A line
    // without options takes the rest of the line as its mount point. The first matching line wins.
    // A cut listing maps nothing: one that ends without a line feed, or one cut by a zero byte.
    const std::vector<MappingCase> cases = {
        {"outside /Volumes", kSmbShare, nullptr, "/Users/jo/a.tif", "/Users/jo/a.tif", ""},
        {"lower case", kSmbShare, nullptr, "/volumes/Share/a.tif", "/volumes/Share/a.tif", ""},
        {"relative", kSmbShare, nullptr, "Volumes/Share/a.tif", "Volumes/Share/a.tif", ""},
        {"no slash after the volume", kSmbShare, nullptr, "/Volumes/Share", "/Volumes/Share", ""},
        {"only the folder", kSmbShare, nullptr, "/Volumes/", "/Volumes/", ""},
        {"empty", kSmbShare, nullptr, "", "", ""},
        {"smbfs", kSmbShare, nullptr, unmapped, "\\\\srv\\Share\\img\\a.tif", "mount\n"},
        {"volume root", kSmbShare, nullptr, "/Volumes/Share/", "\\\\srv\\Share\\", "mount\n"},
        {"port", "//jo@srv:445/Share on /Volumes/Share (smbfs)\n", nullptr, unmapped,
         "\\\\srv\\Share\\img\\a.tif", "mount\n"},
        {"share with a slash", "//jo@srv/Dept/Share on /Volumes/Share (smbfs)\n", nullptr, unmapped,
         "\\\\srv\\Dept\\Share\\img\\a.tif", "mount\n"},
        {"empty share", "//jo@srv/ on /Volumes/Share (smbfs)\n", nullptr, unmapped,
         "\\\\srv\\\\img\\a.tif", "mount\n"},
        {"nothing decoded", "//jo@srv/My%20Share on /Volumes/My Share (smbfs)\n", nullptr,
         "/Volumes/My Share/a b.tif", "\\\\srv\\My%20Share\\a b.tif", "mount\n"},
        {"' on ' inside the names", "//jo@srv/Back on Track on /Volumes/Back on Track (smbfs)\n",
         nullptr, "/Volumes/Back on Track/a.tif", "\\\\srv\\Back on Track\\a.tif", "mount\n"},
        {"local disk, no @", "/dev/disk4s1 on /Volumes/Share (apfs, local)\n", nullptr, unmapped,
         unmapped, "mount\n"},
        {"no options", "//jo@bare/Bare on /Volumes/Bare\n", nullptr, "/Volumes/Bare/b.tif",
         "\\\\bare\\Bare\\b.tif", "mount\n"},
        {"no options, brackets in the mount point", "//jo@srv/S on /Volumes/A (1)\n", nullptr,
         "/Volumes/A (1)/b.tif", "\\\\srv\\S\\b.tif", "mount\n"},
        {"no options, longer mount point", "//jo@other/S on /Volumes/Share 2\n", nullptr, unmapped,
         unmapped, "mount\n"},
        {"@ only in the options", "/dev/disk4s1 on /Volumes/Share (apfs, jo@srv/x)\n", nullptr,
         unmapped, unmapped, "mount\n"},
        {"@ but no slash", "jo@srv on /Volumes/Share (smbfs)\n", nullptr, unmapped, unmapped,
         "mount\n"},
        {"nothing after @", "//jo@ on /Volumes/Share (smbfs)\n", nullptr, unmapped, unmapped,
         "mount\n"},
        {"no final line feed", "//jo@srv/Share on /Volumes/Share (smbfs, nodev)", nullptr, unmapped,
         unmapped, "mount\n"},
        {"zero byte ends the listing", "//jo@srv/Sh\0are on /Volumes/Share (smbfs)\n"s, nullptr,
         unmapped, unmapped, "mount\n"},
        {"no line for the volume", "//jo@srv/Other on /Volumes/Other (smbfs)\n", nullptr, unmapped,
         unmapped, "mount\n"},
        {"empty listing", "", nullptr, unmapped, unmapped, "mount\n"},
        {"longer mount point first", "//jo@other/Second on /Volumes/Share 2 (smbfs)\n" + kSmbShare,
         nullptr, unmapped, "\\\\srv\\Share\\img\\a.tif", "mount\n"},
        {"the longer mount point itself",
         "//jo@other/Second on /Volumes/Share 2 (smbfs)\n" + kSmbShare, nullptr,
         "/Volumes/Share 2/a.tif", "\\\\other\\Second\\a.tif", "mount\n"},
        {"system data volume first",
         "/dev/disk3s5 on /System/Volumes/Data (apfs, local, journaled)\n"
         "//jo@nas/Data on /Volumes/Data (smbfs)\n",
         nullptr, "/Volumes/Data/a.tif", "\\\\nas\\Data\\a.tif", "mount\n"},
        {"first matching line wins", kSmbShare + "//jo@later/Share on /Volumes/Share (smbfs)\n",
         nullptr, unmapped, "\\\\srv\\Share\\img\\a.tif", "mount\n"},
    };
    Check(cases);
}

// A server or share in the commands' output that is not UTF-8 keeps what can be kept: each byte
// that is no part of UTF-8 is replaced by U+FFFD, as the host reads it, so the path never turns
// into an empty host string.
TEST_F(VolumePathMappingTest, NamesThatAreNotUTF8HaveTheirBadBytesReplaced) {
    const std::string unmapped = "/Volumes/Share/img/a.tif";
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string rest = "\\img\\a.tif";
    const std::string surrogate = "\xED\xA0\x80";
    // The same repair applies to mnthome's output, as the two AFP rows show, while valid two-byte
    // characters pass through unchanged.
    const std::vector<MappingCase> cases = {
        {"0xFF in the server", "//jo@sr\xFFv/Share on /Volumes/Share (smbfs, nodev)\n", nullptr,
         unmapped, "\\\\sr" + replacement + "v\\Share" + rest, "mount\n"},
        {"0xFF in the share",
         "//jo@srv/Sh\xFF"
         "are on /Volumes/Share (smbfs, nodev)\n",
         nullptr, unmapped, "\\\\srv\\Sh" + replacement + "are" + rest, "mount\n"},
        {"encoded surrogate in the server",
         "//jo@sr" + surrogate + "v/Share on /Volumes/Share (smbfs, nodev)\n", nullptr, unmapped,
         "\\\\sr" + replacement + "v\\Share" + rest, "mount\n"},
        {"encoded surrogate in the share",
         "//jo@srv/Sh" + surrogate + "are on /Volumes/Share (smbfs, nodev)\n", nullptr, unmapped,
         "\\\\srv\\Sh" + replacement + "are" + rest, "mount\n"},
        {"cut sequence at the share's end", "//jo@srv/Share\xC3 on /Volumes/Share (smbfs)\n",
         nullptr, unmapped, "\\\\srv\\Share" + replacement + rest, "mount\n"},
        {"overlong zero in the share",
         "//jo@srv/Sh\xE0\x80\x80"
         "are on /Volumes/Share (smbfs)\n",
         nullptr, unmapped, "\\\\srv\\Sh" + replacement + "are" + rest, "mount\n"},
        {"Latin-1 in both", "//jo@caf\xE9/Caf\xE9 on /Volumes/Share (smbfs)\n", nullptr, unmapped,
         "\\\\caf" + replacement + "\\Caf" + replacement + rest, "mount\n"},
        {"UTF-8 stays", "//jo@caf\xC3\xA9/Caf\xC3\xA9 on /Volumes/Share (smbfs)\n", nullptr,
         unmapped, "\\\\caf\xC3\xA9\\Caf\xC3\xA9" + rest, "mount\n"},
        {"AFP, 0xFF in server and share", kAfpProjects,
         "The sharepoint (Pro\xFFjects)\nAFP Server Name: fs\xFF\n", "/Volumes/Projects/x/y.tif",
         "\\\\fs" + replacement + "\\Pro" + replacement + "jects\\x\\y.tif", "mount\nmnthome\n"},
        {"AFP, encoded surrogate in the server", kAfpProjects,
         "The sharepoint (Projects)\nAFP Server Name: fs\xED\xA0\x80"
         "01\n",
         "/Volumes/Projects/x/y.tif", "\\\\fs" + replacement + "01\\Projects\\x\\y.tif",
         "mount\nmnthome\n"},
    };
    Check(cases);
}

TEST_F(VolumePathMappingTest, MapsAFPVolumesThroughMnthome) {
    const std::string unmapped = "/Volumes/Projects/x/y.tif";
    const std::string mapped = "\\\\fs01\\Projects\\x\\y.tif";
    const char* const both = "mount\nmnthome\n";
    // The share comes from the brackets after "The sharepoint", the server from "AFP Server Name:
    // " to a line feed, in either order. Without either label, the closing bracket or that line
    // feed, the path stays as given, as it does when mnthome prints nothing.
    const std::vector<MappingCase> cases = {
        {"afp", kAfpProjects, kProjectsDetails, unmapped, mapped, both},
        {"server named first", kAfpProjects,
         "AFP Server Name: fs01\nThe sharepoint (Projects) is mounted\n", unmapped, mapped, both},
        {"slashes in server and share", kAfpProjects,
         "The sharepoint (Dept/Projects)\nAFP Server Name: fs01/b\n", unmapped,
         "\\\\fs01\\b\\Dept\\Projects\\x\\y.tif", both},
        {"empty share", kAfpProjects, "The sharepoint ()\nAFP Server Name: fs01\n", unmapped,
         "\\\\fs01\\\\x\\y.tif", both},
        {"no server label", kAfpProjects, "The sharepoint (Projects) is mounted\n", unmapped,
         unmapped, both},
        {"no line feed after the server", kAfpProjects,
         "The sharepoint (Projects)\nAFP Server Name: fs01", unmapped, unmapped, both},
        {"no share label", kAfpProjects, "AFP Server Name: fs01\n", unmapped, unmapped, both},
        {"no closing bracket", kAfpProjects, "The sharepoint (Projects\nAFP Server Name: fs01\n",
         unmapped, unmapped, both},
        {"mnthome prints nothing", kAfpProjects, "", unmapped, unmapped, both},
        {"no mnthome", kAfpProjects, nullptr, unmapped, unmapped, "mount\n"},
    };
    Check(cases);
    // mnthome gets -x and the mount point as two arguments, each recorded followed by a zero byte.
    EXPECT_EQ("-x\0/Volumes/Projects\0"s, ReadFile("mnthome.args"));
}

TEST_F(VolumePathMappingTest, VolumeNameReachesMnthomeAsOneUninterpretedArgument) {
    const std::string volume = "/Volumes/A \"q\" $HOME `id` b";
    InstallMount("afp_1 on " + volume + " (afpfs)\n");
    InstallMnthome("The sharepoint (A)\nAFP Server Name: fs01\n");
    std::string path = volume + "/x.tif";
    MapVolumePathToUNC(path);
    EXPECT_EQ("\\\\fs01\\A\\x.tif", path);
    // Quotes, $ and backticks arrive unchanged in one argument, so no shell expanded or split
    // them.
    EXPECT_EQ("-x\0"s + volume + "\0"s, ReadFile("mnthome.args"));
}

TEST_F(VolumePathMappingTest, MissingMountLeavesThePath) {
    // Mount cannot be run, and the path stays as given.
    UseOnlyFakePrograms();
    std::string path = "/Volumes/Share/a.tif";
    MapVolumePathToUNC(path);
    EXPECT_EQ("/Volumes/Share/a.tif", path);
}

// Killed at once or after printing: either way the listing does not count.
TEST_F(VolumePathMappingTest, MountThatDoesNotEndLeavesThePath) {
    // 50 ms is far below the fake's 30-second sleep, so mount is stopped after printing a line
    // that would have matched.
    CommandTimeLimit = std::chrono::milliseconds(50);
    WriteProgram("mount", "printf '%s' '" + kSmbShare + "'\nexec sleep 30\n");
    std::string path = "/Volumes/Share/a.tif";
    MapVolumePathToUNC(path);
    EXPECT_EQ("/Volumes/Share/a.tif", path);
}

TEST_F(VolumePathMappingTest, HelpersWriteIntoTheirOutputOnlyOnSuccess) {
    InstallMnthome(kProjectsDetails);
    const std::string path = "/Volumes/Projects/x.tif";
    std::string output = "untouched";
    // A local disk line has no server, so output keeps its old text.
    MapMountedVolumePath("/dev/disk4 on /Volumes/Projects (apfs)", "/Volumes/Projects", path,
                         output);
    EXPECT_EQ("untouched", output);
    MapMountedVolumePath("//jo@srv/P on /Volumes/Projects (smbfs)", "/Volumes/Projects", path,
                         output);
    EXPECT_EQ("\\\\srv\\P\\x.tif", output);
    MapAFPVolumePath("/Volumes/Projects", path, output);
    EXPECT_EQ("\\\\fs01\\Projects\\x.tif", output);
    // A path outside the volume is not theirs to map.
    output = "untouched";
    // /Volumes/P is a prefix of /Volumes/Projects, not a path inside it, so neither helper writes.
    MapAFPVolumePath("/Volumes/Projects", "/Volumes/P", output);
    MapMountedVolumePath("//jo@srv/P on /Volumes/Projects (smbfs)", "/Volumes/Projects",
                         "/Volumes/P", output);
    EXPECT_EQ("untouched", output);
}
}  // namespace
