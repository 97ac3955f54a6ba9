// The text-inset command (0x370E) with its data (0x370C): the inset of text frames, one value for
// every side or one for each.
#include <optional>

#include "FaultInjection.h"
#include "IGraphicFrameData.h"
#include "commands/Commands.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

class TextInsetData final : public HostImpl<ITextInset> {
public:
    using HostImpl::HostImpl;
    // Gives the per-side insets set last, or an empty rect when neither setter has succeeded.
    PMRect GetInsetRect() override {
        if (hostsdk::HostCallFails("ITextInset::GetInsetRect")) return PMRect();
        return settings_.sides.value_or(PMRect());
    }
    void SetInset(PMReal inset) override {
        if (hostsdk::HostCallFails("ITextInset::SetInset")) return;
        // Sets both fields: the single value, and all four sides to that value. A later
        // SetInsetRect replaces the sides but leaves the single value.
        settings_.single = inset;
        settings_.sides = PMRect(inset, inset, inset, inset);
    }
    void SetInsetRect(const PMRect& inset) override {
        if (hostsdk::HostCallFails("ITextInset::SetInsetRect")) return;
        settings_.sides = inset;
    }
    const TextInsetSettings& Settings() const { return settings_; }

private:
    TextInsetSettings settings_;
};

void AddData(Boss& command) { command.Add<TextInsetData>(ITextInset::kDefaultIID); }

ErrorCode Process(Commands& commands, HostCommand& command) {
    const TextInsetSettings& settings =
        static_cast<TextInsetData&>(command.Data<ITextInset>()).Settings();
    commands.RecordInsetSettings(settings);
    const std::optional<PMRect>& inset = settings.sides;
    // Only the sides are applied. A command with no inset set, or with no items, fails.
    if (!inset || command.Items().Length() == 0) return kFailure;
    std::vector<LayoutNode*> frames;
    for (int32 i = 0; i < command.Items().Length(); ++i) {
        LayoutNode* frame = ItemNode(command, i);
        // All items are checked first, so one item that is not a text frame fails the command
        // before any frame changes.
        if (!frame || frame->kind != ItemData::Kind::kText) return kFailure;
        frames.push_back(frame);
    }
    LayoutModel& model = *LayoutOf(command.Items().GetDataBase());
    ErrorCode status = kSuccess;
    for (LayoutNode* frame : frames) {
        // Every frame is tried even after one fails, and any failure makes the result kFailure.
        if (model.SetInset(*frame, *inset) != kSuccess) status = kFailure;
    }
    return status;
}

}  // namespace

const CommandKind kTextInsetCommand{0x370E, "text-inset", AddData, Process};

}  // namespace sim
