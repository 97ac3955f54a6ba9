// The new-document utility (0x16309) and its command with its data (0xE16): a new document opens
// through the session's one opening path, and the command's item list then names it.
#include <cmath>
#include <optional>
#include <utility>

#include "FaultInjection.h"
#include "IDocumentCommands.h"
#include "Session.h"
#include "commands/Commands.h"

namespace sim {
namespace {

class NewDocCmdData final : public HostImpl<INewDocCmdData> {
public:
    using HostImpl::HostImpl;
    void SetCreateFlags(int32) override { HostCall("INewDocCmdData::SetCreateFlags"); }
    void SetPageSize(const PageSizeRecord& size) override {
        if (HostCall("INewDocCmdData::SetPageSize")) {
            width_ = size.width * size.horizontalUnit;
            height_ = size.height * size.verticalUnit;
        }
    }
    void SetWide(bool16 wide) override {
        if (HostCall("INewDocCmdData::SetWide")) wide_ = wide != 0;
    }
    void SetMargins(PMReal, PMReal, PMReal, PMReal) override {
        HostCall("INewDocCmdData::SetMargins");
    }
    void SetNumberOfPages(int32 pages) override {
        if (HostCall("INewDocCmdData::SetNumberOfPages")) pages_ = pages;
    }
    void SetPagesPerSpread(int32 pages) override {
        if (HostCall("INewDocCmdData::SetPagesPerSpread")) pagesPerSpread_ = pages;
    }
    void SetFacingPages(int32) override { HostCall("INewDocCmdData::SetFacingPages"); }

    // The new document's layout, or nothing for a size or page count it cannot have.
    std::optional<LayoutData> Layout(const std::string& name) const {
        double width = width_;
        double height = height_;
        if (wide_ != (width >= height)) std::swap(width, height);
        if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0 ||
            pages_ < 1 || pagesPerSpread_ < 1) {
            return std::nullopt;
        }
        LayoutData layout;
        layout.name = name;
        for (int32 page = 0; page < pages_; ++page) {
            if (page % pagesPerSpread_ == 0) layout.spreads.emplace_back();
            layout.spreads.back().pages.push_back(PageData{width, height, {0, 0, width, height}});
        }
        return layout;
    }

private:
    // False when the host call fails: the setter then changes nothing.
    static bool HostCall(const char* operation) { return !hostsdk::HostCallFails(operation); }
    double width_ = 612;
    double height_ = 792;
    bool wide_ = false;
    int32 pages_ = 1;
    int32 pagesPerSpread_ = 1;
};

void AddData(Boss& command) { command.Add<NewDocCmdData>(INewDocCmdData::kDefaultIID); }

ErrorCode Process(Commands& commands, HostCommand& command) {
    Session& session = commands.GetSession();
    const std::optional<LayoutData> layout =
        static_cast<NewDocCmdData&>(command.Data<INewDocCmdData>())
            .Layout(session.NewDocumentName());
    if (!layout) return kFailure;
    Document& document = session.OpenDocument(*layout);
    command.SetItems(UIDList(document.Ref()));
    return kSuccess;
}

class NewDocUtils final : public HostImpl<INewDocUtils> {
public:
    NewDocUtils(Boss& boss, Commands& commands) : HostImpl(boss), commands_(commands) {}
    ICommand* QueryNewDocCommand(int32, int32, int32) override {
        if (hostsdk::HostCallFails("INewDocUtils::QueryNewDocCommand")) return nullptr;
        return commands_.Create(kNewDocCmdBoss);
    }

private:
    Commands& commands_;
};

}  // namespace

const CommandKind kNewDocumentCommand{kNewDocCmdBoss, "new-document", AddData, Process};

void AddNewDocUtils(Commands& commands) {
    commands.GetSession().Utils().Add<NewDocUtils>(INewDocUtils::kDefaultIID, commands);
}

}  // namespace sim
