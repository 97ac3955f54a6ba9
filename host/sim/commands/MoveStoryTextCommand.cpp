// The text utility (0x28A) and the command it makes, which moves one story's text to the end of
// another's; its items are the source story and the destination story.
#include "FaultInjection.h"
#include "ITextUtilities.h"
#include "Session.h"
#include "UtilsBoss.h"
#include "commands/Commands.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

// The command needs exactly two items, each a story. The layout of the items' database then moves
// the text, and its result becomes the command's status.
ErrorCode Process(Commands&, HostCommand& command) {
    const UIDList& items = command.Items();
    if (items.Length() != 2) return kFailure;
    StoryModel* source = StoryOf(items.GetRef(0));
    StoryModel* destination = StoryOf(items.GetRef(1));
    if (!source || !destination) return kFailure;
    return LayoutOf(items.GetDataBase())->MoveText(*source, *destination);
}

class TextUtils final : public HostImpl<ITextUtils> {
public:
    TextUtils(Boss& boss, Commands& commands) : HostImpl(boss), commands_(commands) {}
    ICommand* QueryMoveStoryTextCommand(const UIDRef& source, const UIDRef& destination,
                                        int32 options) override {
        if (hostsdk::HostCallFails("ITextUtils::QueryMoveStoryTextCommand")) return nullptr;
        // One command works in one database.
        if (!StoryOf(source) || !StoryOf(destination) ||
            source.GetDataBase() != destination.GetDataBase()) {
            return nullptr;
        }
        // The options are only recorded, and that happens before the command is made; they never
        // reach the command itself.
        commands_.RecordMoveStoryTextOptions(options);
        ICommand* command = commands_.Create(kMoveStoryTextCmdBoss);
        UIDList items(source.GetDataBase());
        items.Append(source.GetUID());
        items.Append(destination.GetUID());
        // Create added a HostCommand to the new boss, so its items can be set directly. The source
        // goes first and the destination second, in the order Process reads them.
        BossOf(command)->Find<HostCommand>()->SetItems(std::move(items));
        return command;
    }
    UID GetStoryOfFrame(IGraphicFrameData* frame) override {
        if (hostsdk::HostCallFails("ITextUtils::GetStoryOfFrame")) return kInvalidUID;
        const Boss* boss = BossOf(frame);
        const LayoutNode* node =
            boss ? NodeOf(UIDRef(boss->GetDataBase(), boss->GetUID())) : nullptr;
        if (!node) return kInvalidUID;
        // The first child of the frame's node that has a story gives the UID. A frame with no such
        // child, or with no node, gives kInvalidUID.
        for (const LayoutNode* child : node->children) {
            if (child->story) return child->story->Uid();
        }
        return kInvalidUID;
    }

private:
    Commands& commands_;
};

}  // namespace

const CommandKind kMoveStoryTextCommand{kMoveStoryTextCmdBoss, "move-story-text", nullptr, Process};

void AddTextUtils(Commands& commands) {
    // This registers on the session's shared utility boss and keeps a reference to commands.
    commands.GetSession().Utils().Add<TextUtils>(ITextUtils::kDefaultIID, commands);
}

}  // namespace sim
