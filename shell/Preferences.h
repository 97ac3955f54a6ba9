#pragma once
// The three settings kept across runs of the host, as a persistent list of strings on the
// application-wide persistent object.
#include <vector>

#include "CPMUnknown.h"
#include "IPMStream.h"
#include "K2Vector.h"
#include "PMString.h"
#include "shell/KAV5TOVID.h"

enum KAV5TOVPreferenceIndex : int32 {
    kKAV5TOVResolutionPref = 0,
    kKAV5TOVEmbedPreviewPref = 1,
    kKAV5TOVIncludePDFPref = 2,
};

class IKAV5TOVPreferences : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kKAV5TOVPreferencesIID;
    // Replaces the string at index; an index outside the list appends instead.
    virtual void SetPreference(const PMString& value, int32 index) = 0;
    // Empty for an index outside the list.
    virtual PMString GetPreference(int32 index) = 0;
    // Appends every string to the caller's list.
    virtual void GetPreferences(std::vector<PMString>& list) = 0;
};

class KAV5TOVPreferences final : public CPMUnknown<IKAV5TOVPreferences> {
public:
    explicit KAV5TOVPreferences(IPMUnknown* boss) : CPMUnknown(boss) {}

    void SetPreference(const PMString& value, int32 index) override;
    PMString GetPreference(int32 index) override;
    void GetPreferences(std::vector<PMString>& list) override;
    // Stream form: an int32 count, then that many strings; reading appends to the list.
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    K2Vector<PMString> preferences_;
};
