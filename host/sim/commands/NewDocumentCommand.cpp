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
    // Create flags, and facing pages below, are accepted and dropped; only the HostCallFails check
    // runs.
    void SetCreateFlags(int32) override { HostCall("INewDocCmdData::SetCreateFlags"); }
    void SetPageSize(const PageSizeRecord& size) override {
        if (HostCall("INewDocCmdData::SetPageSize")) {
            // The size is multiplied by its unit: a width of 8.5 in a unit of 72 gives 612, the
            // default width.
            settings_.width = size.width * size.horizontalUnit;
            settings_.height = size.height * size.verticalUnit;
        }
    }
    void SetWide(bool16 wide) override {
        if (HostCall("INewDocCmdData::SetWide")) settings_.wide = wide != 0;
    }
    void SetMargins(PMReal left, PMReal top, PMReal right, PMReal bottom) override {
        if (HostCall("INewDocCmdData::SetMargins")) {
            settings_.margins = PMRect(left, top, right, bottom);
        }
    }
    void SetNumberOfPages(int32 pages) override {
        if (HostCall("INewDocCmdData::SetNumberOfPages")) settings_.pages = pages;
    }
    void SetPagesPerSpread(int32 pages) override {
        if (HostCall("INewDocCmdData::SetPagesPerSpread")) settings_.pagesPerSpread = pages;
    }
    void SetFacingPages(int32) override { HostCall("INewDocCmdData::SetFacingPages"); }

    const NewDocumentSettings& Settings() const { return settings_; }

private:
    // False when the host call fails: the setter then changes nothing.
    static bool HostCall(const char* operation) { return !hostsdk::HostCallFails(operation); }
    // Starts from the NewDocumentSettings defaults, and each successful setter overwrites one
    // field. A field that is never set keeps its default, such as 612 by 792, one page, and one
    // page per spread.
    NewDocumentSettings settings_;
};

// The new document's layout, or nothing for a size or page count it cannot have: a page no
// document file could hold.
std::optional<LayoutData> NewLayout(const NewDocumentSettings& settings, const std::string& name) {
    double width = settings.width;
    double height = settings.height;
    // The wide flag sets the orientation. A 612 by 792 page with wide set becomes 792 by 612; when
    // the flag already matches the shape, nothing is swapped.
    if (settings.wide != (width >= height)) std::swap(width, height);
    // The tests are negated, so a NaN size is also rejected, because NaN fails every comparison.
    if (!(width > 0 && width <= kFarthestCoordinate) ||
        !(height > 0 && height <= kFarthestCoordinate) || settings.pages < 1 ||
        settings.pagesPerSpread < 1) {
        return std::nullopt;
    }
    LayoutData layout;
    layout.name = name;
    for (int32 page = 0; page < settings.pages; ++page) {
        // A new spread starts every pagesPerSpread pages: 5 pages at 2 per spread give spreads of
        // 2, 2 and 1 pages.
        if (page % settings.pagesPerSpread == 0) layout.spreads.emplace_back();
        layout.spreads.back().pages.push_back(PageData{width, height, {0, 0, width, height}});
    }
    return layout;
}

void AddData(Boss& command) { command.Add<NewDocCmdData>(INewDocCmdData::kDefaultIID); }

ErrorCode Process(Commands& commands, HostCommand& command) {
    Session& session = commands.GetSession();
    const NewDocumentSettings& settings =
        static_cast<NewDocCmdData&>(command.Data<INewDocCmdData>()).Settings();
    // The settings are recorded before they are checked, so settings that are refused are still
    // logged.
    commands.RecordNewDocument(settings);
    const std::optional<LayoutData> layout = NewLayout(settings, session.NewDocumentName());
    if (!layout) return kFailure;
    // After the document opens, its ref becomes the command's only item.
    Document& document = session.OpenDocument(*layout);
    command.SetItems(UIDList(document.Ref()));
    return kSuccess;
}

class NewDocUtils final : public HostImpl<INewDocUtils> {
public:
    NewDocUtils(Boss& boss, Commands& commands) : HostImpl(boss), commands_(commands) {}
    // The three arguments are ignored. Each call makes a fresh command whose data the caller fills
    // in before processing.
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
