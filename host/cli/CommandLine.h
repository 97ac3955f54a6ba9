#pragma once
// What every preview-host command shares: its arguments, its output, and where the plug-in is.
#include <string>
#include <vector>

namespace cli {

inline constexpr int kExitOK = 0;
inline constexpr int kExitPlugInError = 1;
inline constexpr int kExitUsage = 2;

struct Arguments {
    std::string executable;
    std::vector<std::string> words;
};

// The plug-in module built next to the executable: ../plugins/KAV5TOV.so.
std::string DefaultPlugInPath(const std::string& executable);

int RunPreviewCommand(const Arguments& arguments);
int RunInfoCommand(const Arguments& arguments);
int RunSettingsCommand(const Arguments& arguments);
int RunSkipPreviewCommand(const Arguments& arguments);
int RunSnippetCommand(const Arguments& arguments);

}  // namespace cli
