#pragma once
// The host's commands as CmdUtils makes and processes them; records what was processed.
#include <vector>

#include "Boss.h"
#include "ICommand.h"

namespace sim {

// The values the setters of a set-PDF-export-settings command were given, in call order:
// setter number (1 to 17, in the interface's order) and value.
struct PDFExportSetting {
    int32 setter;
    int32 value;
    bool operator==(const PDFExportSetting&) const = default;
};
using PDFExportSettings = std::vector<PDFExportSetting>;

class Commands {
public:
    Commands() = default;
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    // A new command (counted), or null for a class the host does not know.
    ICommand* Create(ClassID commandClass);
    ErrorCode Process(ICommand* command);

    const std::vector<ClassID>& Processed() const { return processed_; }
    // The settings of every processed set-PDF-export-settings command.
    const std::vector<PDFExportSettings>& ProcessedPDFExportSettings() const {
        return pdfSettings_;
    }

private:
    std::vector<ClassID> processed_;
    std::vector<PDFExportSettings> pdfSettings_;
};

}  // namespace sim
