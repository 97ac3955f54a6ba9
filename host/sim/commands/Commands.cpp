#include "commands/Commands.h"

#include "FaultInjection.h"
#include "IPDFExportPrefs.h"

namespace sim {
namespace {

class CommandImpl final : public HostImpl<ICommand> {
public:
    CommandImpl(Boss& boss, ClassID commandClass) : HostImpl(boss), class_(commandClass) {}
    ClassID GetCommandClass() override {
        if (hostsdk::HostCallFails("ICommand::GetCommandClass")) return 0;
        return class_;
    }
    ClassID Class() const { return class_; }
    IPDFExportPrefs* Prefs() const { return OwnerBoss().Find<IPDFExportPrefs>(); }

private:
    ClassID class_;
};

class PDFExportPrefsImpl final : public HostImpl<IPDFExportPrefs> {
public:
    explicit PDFExportPrefsImpl(Boss& boss) : HostImpl(boss) {}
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

    const PDFExportSettings& Settings() const { return settings_; }

private:
    void Set(const char* operation, int32 number, int32 value) {
        if (hostsdk::HostCallFails(operation)) return;
        settings_.push_back({number, value});
    }
    PDFExportSettings settings_;
};

}  // namespace

ICommand* Commands::Create(ClassID commandClass) {
    if (commandClass != kSetPDFExportPrefsCmdBoss) return nullptr;
    Boss* command = Boss::Create("set-PDF-export-settings command", commandClass);
    command->Add<PDFExportPrefsImpl>(IPDFExportPrefs::kDefaultIID);
    return &command->Add<CommandImpl>(ICommand::kDefaultIID, commandClass);
}

ErrorCode Commands::Process(ICommand* command) {
    auto* impl = dynamic_cast<CommandImpl*>(command);
    if (!impl) return kFailure;
    processed_.push_back(impl->Class());
    if (impl->Class() == kSetPDFExportPrefsCmdBoss) {
        pdfSettings_.push_back(static_cast<PDFExportPrefsImpl*>(impl->Prefs())->Settings());
    }
    return kSuccess;
}

}  // namespace sim
