// The open-layout-window command (0x1D01C) with its data (0x1D025): a layout window on the
// document its item list names, which comes to the front.
#include "FaultInjection.h"
#include "IDocumentCommands.h"
#include "InterfacePtr.h"
#include "Session.h"
#include "commands/Commands.h"

namespace sim {
namespace {

class OpenLayoutWinCmdData final : public HostImpl<IOpenLayoutWinCmdData> {
public:
    using HostImpl::HostImpl;
    IPMUnknown* QueryNewWindow() override {
        if (hostsdk::HostCallFails("IOpenLayoutWinCmdData::QueryNewWindow")) return nullptr;
        // Hands out a new counted reference to the stored window, while the data keeps its own
        // reference.
        return InterfacePtr<IPMUnknown>(window_).forget();
    }
    void SetNewWindow(Boss& window) { window_ = InterfacePtr<IPMUnknown>::Share(&window); }

private:
    InterfacePtr<IPMUnknown> window_;
};

void AddData(Boss& command) {
    command.Add<OpenLayoutWinCmdData>(IOpenLayoutWinCmdData::kDefaultIID);
}

ErrorCode Process(Commands& commands, HostCommand& command) {
    const UIDList& items = command.Items();
    Document* document = commands.GetSession().DocumentOf(items.GetDataBase());
    // The list must name exactly one item: the document's own UID, in that document's database.
    // Any other list fails without opening a window.
    if (!document || items.Length() != 1 || items.At(0) != document->Ref().GetUID()) {
        return kFailure;
    }
    Boss& window = commands.GetSession().OpenLayoutWindow(*document);
    // The new window is stored on the command's data, so the caller can query it after processing.
    static_cast<OpenLayoutWinCmdData&>(command.Data<IOpenLayoutWinCmdData>()).SetNewWindow(window);
    return kSuccess;
}

}  // namespace

const CommandKind kOpenLayoutWindowCommand{0x1D01C, "open-layout-window", AddData, Process};

}  // namespace sim
