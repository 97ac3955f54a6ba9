// The set-PDF-export-settings command (0x2507): the host keeps what its 17 setters were given.
#include "FaultInjection.h"
#include "IPDFExportPrefs.h"
#include "commands/Commands.h"

namespace sim {
namespace {

class PDFExportPrefsData final : public HostImpl<IPDFExportPrefs> {
public:
    explicit PDFExportPrefsData(Boss& boss) : HostImpl(boss) {}
    void SetPageRangeMode(int32 v) override { Set("SetPageRangeMode", 1, v); }
    void SetCompatibilityLevel(int32 v) override { Set("SetCompatibilityLevel", 2, v); }
    void SetTaggedPDF(int32 v) override { Set("SetTaggedPDF", 3, v); }
    void SetColorImageResolution(int32 v) override { Set("SetColorImageResolution", 4, v); }
    void SetGrayImageResolution(int32 v) override { Set("SetGrayImageResolution", 5, v); }
    void SetMonoImageResolution(int32 v) override { Set("SetMonoImageResolution", 6, v); }
    void SetThumbnailResolution(int32 v) override { Set("SetThumbnailResolution", 7, v); }
    void SetColorImageCompression(int32 v) override { Set("SetColorImageCompression", 8, v); }
    void SetGrayImageCompression(int32 v) override { Set("SetGrayImageCompression", 9, v); }
    void SetMonoImageCompression(int32 v) override { Set("SetMonoImageCompression", 10, v); }
    void SetColorDownsampleResolution(int32 v) override {
        Set("SetColorDownsampleResolution", 11, v);
    }
    void SetColorDownsampleThreshold(int32 v) override {
        Set("SetColorDownsampleThreshold", 12, v);
    }
    void SetGrayDownsampleResolution(int32 v) override {
        Set("SetGrayDownsampleResolution", 13, v);
    }
    void SetGrayDownsampleThreshold(int32 v) override { Set("SetGrayDownsampleThreshold", 14, v); }
    void SetMonoDownsampleResolution(int32 v) override {
        Set("SetMonoDownsampleResolution", 15, v);
    }
    void SetMonoDownsampleThreshold(int32 v) override { Set("SetMonoDownsampleThreshold", 16, v); }
    void SetCropImagesToFrames(int32 v) override { Set("SetCropImagesToFrames", 17, v); }

    const PDFExportSettings& Settings() const { return settings_; }

private:
    void Set(const std::string& setter, int32 number, int32 value) {
        if (hostsdk::HostCallFails(("IPDFExportPrefs::" + setter).c_str())) return;
        settings_.push_back({number, value});
    }
    PDFExportSettings settings_;
};

void AddData(Boss& command) { command.Add<PDFExportPrefsData>(IPDFExportPrefs::kDefaultIID); }

ErrorCode Process(Commands& commands, HostCommand& command) {
    const auto& data = static_cast<PDFExportPrefsData&>(command.Data<IPDFExportPrefs>());
    commands.RecordPDFExportSettings(data.Settings());
    return kSuccess;
}

}  // namespace

const CommandKind kSetPDFExportPrefsCommand{kSetPDFExportPrefsCmdBoss, "set-PDF-export-settings",
                                            AddData, Process};

}  // namespace sim
