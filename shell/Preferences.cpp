/*
 * Keeps the settings as a list of strings addressed by index, where setting past the end appends.
 * Moves the list to and from a stream as a count followed by the strings; reading appends to what
 * is already there.
 */
#include "Preferences.h"

#include "PreDirty.h"
#include "shell/PlugInFactories.h"

void KAV5TOVPreferences::SetPreference(const PMString& value, int32 index) {
    if (index >= 0 && static_cast<size_t>(index) < preferences_.size()) {
        PMString& stored = preferences_[static_cast<size_t>(index)];
        if (&stored != &value) stored = value;
    } else {
        // Any index outside the list, negative included, lands at the end: setting index 2 on an
        // empty list stores it at 0.
        preferences_.push_back(value);
    }
    PreDirty(this, 0, 1);
}

PMString KAV5TOVPreferences::GetPreference(int32 index) {
    if (index < 0 || static_cast<size_t>(index) >= preferences_.size()) return PMString();
    return preferences_[static_cast<size_t>(index)];
}

void KAV5TOVPreferences::GetPreferences(std::vector<PMString>& list) {
    list.insert(list.end(), preferences_.begin(), preferences_.end());
}

void KAV5TOVPreferences::ReadWrite(IPMStream* stream, ImplementationID) {
    if (stream->IsReading()) {
        int32 count = 0;
        stream->XferInt32(count);
        // One string at a time, stopping where the stream ends: a count the stream cannot back
        // reads what is there and allocates nothing for the rest.
        for (int32 i = 0; i < count && stream->GetStreamState() == StreamState::kGood; ++i) {
            PMString value;
            value.ReadWrite(stream);
            // Only a failed read that produced no text is dropped; a partial string from a failing
            // stream is still kept.
            if (stream->GetStreamState() != StreamState::kGood && value.IsEmpty()) break;
            preferences_.push_back(std::move(value));
        }
    } else {
        int32 count = static_cast<int32>(preferences_.size());
        stream->XferInt32(count);
        for (PMString& value : preferences_) value.ReadWrite(stream);
    }
}

IPMUnknown* CreateKAV5TOVPreferences(IPMUnknown* boss) { return new KAV5TOVPreferences(boss); }

void DestroyKAV5TOVPreferences(IPMUnknown* implementation) {
    // Casts down through the interface, the path Create's result took up, so only a pointer Create
    // returned may be passed.
    delete static_cast<KAV5TOVPreferences*>(static_cast<IKAV5TOVPreferences*>(implementation));
}

uint32 SizeOfKAV5TOVPreferences() { return sizeof(KAV5TOVPreferences); }

void ReadWriteKAV5TOVPreferences(IPMUnknown* implementation, IPMStream* stream,
                                 ImplementationID id) {
    static_cast<KAV5TOVPreferences*>(static_cast<IKAV5TOVPreferences*>(implementation))
        ->ReadWrite(stream, id);
}
