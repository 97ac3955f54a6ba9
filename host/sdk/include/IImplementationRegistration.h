/*
 * Declares the interface through which a plug-in gives the host, for each implementation ID,
 * functions that create, destroy, size and stream an implementation. The same interface also takes
 * secondary factories that are keyed by plug-in and number.
 */
#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IPMStream;

// The functions a plug-in hands over for each implementation the host may create.
using ImplementationCreateFn = IPMUnknown* (*)(IPMUnknown* boss);
using ImplementationDestroyFn = void (*)(IPMUnknown* implementation);
using ImplementationSizeFn = uint32 (*)();
using ImplementationReadWriteFn = void (*)(IPMUnknown* implementation, IPMStream* stream,
                                           ImplementationID id);
using SecondaryFactoryFn = void* (*)();

class HOSTSDK_API IImplementationRegistration : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kImplementationRegistrationIID;
    // The create function receives the boss. The destroy function receives the implementation. The
    // read-write function receives the implementation, the stream and the ID it was registered
    // under.
    virtual int32 RegisterImplementation(PluginID plugin, ImplementationID id,
                                         ImplementationCreateFn create,
                                         ImplementationDestroyFn destroy, ImplementationSizeFn size,
                                         ImplementationReadWriteFn readWrite, void* reserved1,
                                         void* reserved2) = 0;
    // A secondary factory takes no argument and returns an untyped pointer, keyed by the plug-in
    // and a bare number.
    virtual int32 RegisterSecondaryFactory(PluginID plugin, uint32 id,
                                           SecondaryFactoryFn factory) = 0;
};
