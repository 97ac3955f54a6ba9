/*
 * Makes command objects by class ID and runs them. Create looks the class up in the table of
 * kinds, builds a boss, lets the kind add its data interfaces, and then adds the HostCommand part.
 * Process finds that part again, does the kind's work, logs the result and, when invariant checks
 * are on, checks every open document. The constructor registers the utilities that make commands
 * of their own.
 */
#include "commands/Commands.h"

#include <algorithm>
#include <iterator>

#include "FaultInjection.h"
#include "Session.h"
#include "document/Document.h"
#include "layout/LayoutInvariants.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {

// FindKind returns the first entry whose class matches, and null when none does.
const CommandKind* const kCommandTable[] = {
    &kSetPDFExportPrefsCommand, &kLinkTextFramesCommand, &kUnlinkTextFrameCommand,
    &kDeletePageItemsCommand,   &kTextColumnsCommand,    &kTextInsetCommand,
    &kMoveStoryTextCommand,     &kNewDocumentCommand,    &kOpenLayoutWindowCommand,
};

const CommandKind* FindKind(ClassID commandClass) {
    auto it =
        std::find_if(std::begin(kCommandTable), std::end(kCommandTable),
                     [&](const CommandKind* kind) { return kind->commandClass == commandClass; });
    return it == std::end(kCommandTable) ? nullptr : *it;
}

}  // namespace

ClassID HostCommand::GetCommandClass() {
    if (hostsdk::HostCallFails("ICommand::GetCommandClass")) return 0;
    return class_;
}

void HostCommand::SetItemList(const UIDList& items) {
    if (hostsdk::HostCallFails("ICommand::SetItemList")) return;
    items_ = items;
}

const UIDList& HostCommand::GetItemList() {
    // The list is static, so the reference returned on a failed host call outlives the call.
    static const UIDList kNone;
    if (hostsdk::HostCallFails("ICommand::GetItemList")) return kNone;
    return items_;
}

Commands::Commands(Session& session) : session_(session) {
    AddNewDocUtils(*this);
    AddTextUtils(*this);
    AddTextFrameUtils(*this);
}

LayoutNode* ItemNode(const HostCommand& command, int32 index) {
    const UIDList& items = command.Items();
    // An index out of range gives null, and so does any index on an empty list.
    if (index < 0 || index >= items.Length()) return nullptr;
    return NodeOf(items.GetRef(index));
}

ICommand* Commands::Create(ClassID commandClass) {
    const CommandKind* kind = FindKind(commandClass);
    if (!kind) return nullptr;
    Boss* command = Boss::Create(std::string(kind->name) + " command", commandClass);
    if (kind->addData) kind->addData(*command);
    return &command->Add<HostCommand>(ICommand::kDefaultIID, commandClass);
}

ErrorCode Commands::Process(ICommand* command) {
    Boss* boss = BossOf(command);
    auto* hostCommand = boss ? boss->Find<HostCommand>() : nullptr;
    const CommandKind* kind = hostCommand ? FindKind(hostCommand->Class()) : nullptr;
    if (!kind) return kFailure;
    const ErrorCode status = kind->process(*this, *hostCommand);
    // This is logged whether the work succeeded or failed. The items are copied as they stand
    // after the work, so a command that makes objects shows those objects.
    processed_.push_back(ProcessedCommand{hostCommand->Class(), hostCommand->Items(), status});
    // A command may change any open document, or open one.
    if (InvariantChecksOn()) {
        for (const auto& document : session_.Documents()) {
            CheckInvariants(document->Model(), kind->name);
        }
    }
    return status;
}

}  // namespace sim
