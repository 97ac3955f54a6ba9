// Deleting page items (0xF02): all of them, or none when one is no page item.
#include "commands/Commands.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

ErrorCode Delete(Commands&, HostCommand& command) {
    const int32 count = command.Items().Length();
    std::vector<LayoutNode*> items;
    for (int32 i = 0; i < count; ++i) {
        LayoutNode* item = ItemNode(command, i);
        if (!item || !IsPageItem(*item)) return kFailure;
        items.push_back(item);
    }
    if (items.empty()) return kFailure;
    LayoutModel& model = *LayoutOf(command.Items().GetDataBase());
    // An item inside another item on the list goes with it.
    for (LayoutNode* item : items) {
        if (!item->removed) model.Remove(*item);
    }
    return kSuccess;
}

}  // namespace

const CommandKind kDeletePageItemsCommand{0xF02, "delete", nullptr, Delete};

}  // namespace sim
