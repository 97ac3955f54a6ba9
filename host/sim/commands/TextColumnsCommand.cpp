// The text-column command (0x267) with its data (0x2F0): the number of columns of text frames.
// This host's columns share a frame's width evenly without a gutter, so it keeps no other
// column setting: those must be left as they are.
#include "FaultInjection.h"
#include "IMultiColumnItem.h"
#include "commands/Commands.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

class TextColumnData final : public HostImpl<ITextColumnData> {
public:
    using HostImpl::HostImpl;
    // Each setter stores its value as given, and the checks wait for Process. A -1 set on purpose
    // therefore reads the same as a value never set.
    void SetNumberOfColumns(int32 columns) override {
        if (hostsdk::HostCallFails("ITextColumnData::SetNumberOfColumns")) return;
        settings_.columns = columns;
    }
    void SetGutter(PMReal gutter) override {
        if (hostsdk::HostCallFails("ITextColumnData::SetGutter")) return;
        settings_.gutter = gutter;
    }
    void SetColumnWidthMode(int32 mode) override {
        if (hostsdk::HostCallFails("ITextColumnData::SetColumnWidthMode")) return;
        settings_.widthMode = mode;
    }
    void SetFixedColumnWidth(const PMReal& width) override {
        if (hostsdk::HostCallFails("ITextColumnData::SetFixedColumnWidth")) return;
        settings_.fixedWidth = width;
    }
    const TextColumnSettings& Settings() const { return settings_; }

private:
    TextColumnSettings settings_;
};

void AddData(Boss& command) { command.Add<TextColumnData>(ITextColumnData::kDefaultIID); }

ErrorCode Process(Commands& commands, HostCommand& command) {
    const TextColumnSettings& settings =
        static_cast<TextColumnData&>(command.Data<ITextColumnData>()).Settings();
    commands.RecordColumnSettings(settings);
    // Any gutter, width-mode or fixed-width setting fails the command. A gutter set to exactly
    // -1.0 still counts as unset.
    if (settings.gutter != -1.0 || settings.widthMode != -1 || settings.fixedWidth != -1.0) {
        return kFailure;
    }
    // The column count must be from 1 to kMostColumns, and -1 leaves the columns as they are.
    if (settings.columns != -1 && (settings.columns < 1 || settings.columns > kMostColumns)) {
        return kFailure;
    }
    std::vector<LayoutNode*> contents;
    for (int32 i = 0; i < command.Items().Length(); ++i) {
        LayoutNode* frame = ItemNode(command, i);
        LayoutNode* content = frame ? TextContentOf(*frame) : nullptr;
        // Every item must be a frame with text content. One item that is not fails the whole
        // command before any frame changes.
        if (!content) return kFailure;
        contents.push_back(content);
    }
    if (contents.empty()) return kFailure;
    // When the column count is left unset and the frames are valid, nothing changes and the
    // command succeeds.
    if (settings.columns == -1) return kSuccess;
    LayoutModel& model = *LayoutOf(command.Items().GetDataBase());
    ErrorCode status = kSuccess;
    for (LayoutNode* content : contents) {
        // The loop keeps going after a failure, so every other frame still gets its columns; the
        // command then reports failure.
        if (model.SetColumns(*content, settings.columns) != kSuccess) status = kFailure;
    }
    return status;
}

}  // namespace

const CommandKind kTextColumnsCommand{0x267, "text-column", AddData, Process};

}  // namespace sim
