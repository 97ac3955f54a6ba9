// Threading text frames (0x213) and cutting a thread (0x214); their items are multi-column items.
#include "commands/Commands.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

bool IsTextContent(const LayoutNode* node) { return node && node->classID == kMultiColumnItemBoss; }

// The second frame follows the first.
ErrorCode Link(Commands&, HostCommand& command) {
    LayoutNode* first = ItemNode(command, 0);
    LayoutNode* second = ItemNode(command, 1);
    if (command.Items().Length() != 2 || !IsTextContent(first) || !IsTextContent(second)) {
        return kFailure;
    }
    return LayoutOf(command.Items().GetDataBase())->Thread(*first, *second);
}

// The frames after the item's frame leave its thread.
ErrorCode Unlink(Commands&, HostCommand& command) {
    LayoutNode* frame = ItemNode(command, 0);
    if (command.Items().Length() != 1 || !IsTextContent(frame)) return kFailure;
    return LayoutOf(command.Items().GetDataBase())->Unthread(*frame);
}

}  // namespace

const CommandKind kLinkTextFramesCommand{0x213, "link-text-frames", nullptr, Link};
const CommandKind kUnlinkTextFrameCommand{0x214, "unlink-text-frame", nullptr, Unlink};

}  // namespace sim
