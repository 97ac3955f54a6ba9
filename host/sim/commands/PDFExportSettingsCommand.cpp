// The set-PDF-export-settings command (0x2507): the host keeps what its 17 setters were given.
#include "FaultInjection.h"
#include "IPDFExportPrefs.h"
#include "commands/Commands.h"

namespace sim {
namespace {

class PDFExportPrefsData final : public HostImpl<IPDFExportPrefs> {
public:
    explicit PDFExportPrefsData(Boss& boss) : HostImpl(boss) {}
    // Each setter logs its number from 1 to 17 together with its value, in call order. Calling a
    // setter twice logs it twice, and a failed host call logs nothing.
    void SetPageRangeMode(int32 v) override { Set("IPDFExportPrefs::SetPageRangeMode", 1, v); }
    void SetCompatibilityLevel(int32 v) override {
        Set("IPDFExportPrefs::SetCompatibilityLevel", 2, v);
    }
    void SetTaggedPDF(int32 v) override { Set("IPDFExportPrefs::SetTaggedPDF", 3, v); }
    void SetColorImageResolution(int32 v) override {
        Set("IPDFExportPrefs::SetColorImageResolution", 4, v);
    }
    void SetGrayImageResolution(int32 v) override {
        Set("IPDFExportPrefs::SetGrayImageResolution", 5, v);
    }
    void SetMonoImageResolution(int32 v) override {
        Set("IPDFExportPrefs::SetMonoImageResolution", 6, v);
    }
    void SetThumbnailResolution(int32 v) override {
        Set("IPDFExportPrefs::SetThumbnailResolution", 7, v);
    }
    void SetColorImageCompression(int32 v) override {
        Set("IPDFExportPrefs::SetColorImageCompression", 8, v);
    }
    void SetGrayImageCompression(int32 v) override {
        Set("IPDFExportPrefs::SetGrayImageCompression", 9, v);
    }
    void SetMonoImageCompression(int32 v) override {
        Set("IPDFExportPrefs::SetMonoImageCompression", 10, v);
    }
    void SetColorDownsampleResolution(int32 v) override {
        Set("IPDFExportPrefs::SetColorDownsampleResolution", 11, v);
    }
    void SetColorDownsampleThreshold(int32 v) override {
        Set("IPDFExportPrefs::SetColorDownsampleThreshold", 12, v);
    }
    void SetGrayDownsampleResolution(int32 v) override {
        Set("IPDFExportPrefs::SetGrayDownsampleResolution", 13, v);
    }
    void SetGrayDownsampleThreshold(int32 v) override {
        Set("IPDFExportPrefs::SetGrayDownsampleThreshold", 14, v);
    }
    void SetMonoDownsampleResolution(int32 v) override {
        Set("IPDFExportPrefs::SetMonoDownsampleResolution", 15, v);
    }
    void SetMonoDownsampleThreshold(int32 v) override {
        Set("IPDFExportPrefs::SetMonoDownsampleThreshold", 16, v);
    }
    void SetCropImagesToFrames(int32 v) override {
        Set("IPDFExportPrefs::SetCropImagesToFrames", 17, v);
    }

    // Process reads this once the plug-in has finished calling the setters.
    const PDFExportSettings& Settings() const { return settings_; }

private:
    // A failed host call drops the value, so the log has no entry for that call.
    void Set(const char* operation, int32 number, int32 value) {
        if (hostsdk::HostCallFails(operation)) return;
        settings_.push_back({number, value});
    }
    // Stays empty until a setter succeeds, and belongs to this one command object.
    PDFExportSettings settings_;
};

// Gives each new command its own settings log, so two commands never share values.
void AddData(Boss& command) { command.Add<PDFExportPrefsData>(IPDFExportPrefs::kDefaultIID); }

ErrorCode Process(Commands& commands, HostCommand& command) {
    // The cast holds because AddData put a PDFExportPrefsData under this interface on every
    // command of this kind. Commands stores a copy of the log.
    const auto& data = static_cast<PDFExportPrefsData&>(command.Data<IPDFExportPrefs>());
    commands.RecordPDFExportSettings(data.Settings());
    // Always succeeds. No value is checked and no document changes, so any log is accepted, even
    // an empty one.
    return kSuccess;
}

}  // namespace

const CommandKind kSetPDFExportPrefsCommand{kSetPDFExportPrefsCmdBoss, "set-PDF-export-settings",
                                            AddData, Process};

}  // namespace sim
