#pragma once
// The registration records the plug-in hands the host, one per implementation.
#include "IImplementationRegistration.h"

struct FactoryNode {
    ImplementationID id;
    ImplementationCreateFn create;
    ImplementationDestroyFn destroy;
    ImplementationSizeFn size;
    ImplementationReadWriteFn readWrite;  // null for implementations that are not persistent
    void* reserved1;
    void* reserved2;
    FactoryNode* next;
};

struct SecondaryFactoryNode {
    uint32 id;
    SecondaryFactoryFn factory;
    SecondaryFactoryNode* next;
};

// Newest node first.
extern FactoryNode* FactoryList;
// Nothing is ever placed on it.
extern SecondaryFactoryNode* SecondaryFactoryList;

// Fills the node and pushes it at the head of FactoryList.
void AddFactoryNode(FactoryNode* node, ImplementationID id, ImplementationCreateFn create,
                    ImplementationDestroyFn destroy, ImplementationSizeFn size,
                    ImplementationReadWriteFn readWrite, void* reserved1, void* reserved2);

// Hand every node to the session's registration interface, list order.
void RegisterFactories(PluginID plugin);
void RegisterSecondaryFactories(PluginID plugin);
