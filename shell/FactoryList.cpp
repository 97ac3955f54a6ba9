/*
 * Keeps intrusive singly linked lists of registration records in caller-owned nodes and hands them
 * to the session's IImplementationRegistration. Every AddFactoryNode call must come before
 * RegisterFactories, because registration walks the list once, at the moment it is called.
 */
#include "FactoryList.h"

#include "ISession.h"
#include "InterfacePtr.h"

FactoryNode* FactoryList = nullptr;
SecondaryFactoryNode* SecondaryFactoryList = nullptr;

// The node itself is linked in, not a copy, so its storage must outlive the last RegisterFactories
// call.
void AddFactoryNode(FactoryNode* node, ImplementationID id, ImplementationCreateFn create,
                    ImplementationDestroyFn destroy, ImplementationSizeFn size,
                    ImplementationReadWriteFn readWrite, void* reserved1, void* reserved2) {
    *node = FactoryNode{id, create, destroy, size, readWrite, reserved1, reserved2, FactoryList};
    FactoryList = node;
}

namespace {
InterfacePtr<IImplementationRegistration> QueryRegistration() {
    ISession* session = GetExecutionContextSession();
    // Both register functions return without registering anything when this yields no interface.
    return InterfacePtr<IImplementationRegistration>(session, UseDefaultIID());
}
}  // namespace

void RegisterFactories(PluginID plugin) {
    InterfacePtr<IImplementationRegistration> registration = QueryRegistration();
    if (!registration) return;
    for (const FactoryNode* node = FactoryList; node; node = node->next) {
        registration->RegisterImplementation(plugin, node->id, node->create, node->destroy,
                                             node->size, node->readWrite, node->reserved1,
                                             node->reserved2);
    }
}

void RegisterSecondaryFactories(PluginID plugin) {
    InterfacePtr<IImplementationRegistration> registration = QueryRegistration();
    if (!registration) return;
    for (const SecondaryFactoryNode* node = SecondaryFactoryList; node; node = node->next) {
        // Nodes with a null factory are skipped.
        if (node->factory) registration->RegisterSecondaryFactory(plugin, node->id, node->factory);
    }
}
