/*
 * Reads the plug-in's stored preference strings. It finds, in the plug-in's add-in declarations,
 * the implementation serving the preferences interface, then runs that implementation's
 * persistence hook into a memory stream. The bytes written are read back as a 32-bit count
 * followed by that many strings.
 */
#include "StoredPreferences.h"

#include "InterfacePtr.h"
#include "MemoryStream.h"

namespace cli {
namespace {
constexpr PMIID kPreferencesInterface = 0x193002;

// The first match across all add-ins wins; 0 when no add-in aggregates the interface.
ImplementationID PreferencesImplementation(const sim::PlugInResources& resources) {
    for (const sim::AddInDeclaration& addIn : resources.addIns) {
        for (const sim::AggregatedImplementation& entry : addIn.interfaces) {
            if (entry.interfaceID == kPreferencesInterface) return entry.implementationID;
        }
    }
    return 0;
}
}  // namespace

std::vector<std::string> ReadStoredPreferences(sim::Host& host) {
    std::vector<std::string> list;
    sim::Boss* workspace = host.GetSession().Workspace();
    const ImplementationID id = PreferencesImplementation(host.Resources());
    const sim::ImplementationRegistration* factory = host.GetSession().Registrations().Lookup(id);
    IPMUnknown* implementation = workspace ? workspace->FindImplementation(id) : nullptr;
    // Missing registration, hook or workspace instance each give an empty list.
    if (!factory || !factory->readWrite || !implementation) return list;

    InterfacePtr<sim::MemoryStream> written(sim::MemoryStream::ForWriting());
    // The hook writes into one stream; its bytes are then read back through a separate reading
    // stream.
    factory->readWrite(implementation, written.get(), id);
    InterfacePtr<sim::MemoryStream> reading(sim::MemoryStream::ForReading(written->Bytes()));
    int32 count = 0;
    reading->XferInt32(count);
    // The loop ends early if the stream stops being good, so a short stream yields only the
    // strings read in full.
    for (int32 i = 0; i < count && reading->GetStreamState() == StreamState::kGood; ++i) {
        PMString value;
        value.ReadWrite(reading.get());
        list.push_back(value.GetUTF8String());
    }
    return list;
}

}  // namespace cli
