#pragma once
#include "IPMUnknown.h"
#include "K2Memory.h"

// Base of an implementation aggregated by a host object: identity and counting belong to the
// object (the boss), so every call is forwarded to it.
template <class Interface>
class CPMUnknown : public Interface, public K2Allocated {
public:
    explicit CPMUnknown(IPMUnknown* boss) : boss_(boss) {}

    IPMUnknown* QueryInterface(PMIID interfaceID) override {
        if (!boss_) return nullptr;
        if (interfaceID == kIPMUnknownIID) {
            boss_->AddRef();
            return boss_;
        }
        return boss_->QueryInterface(interfaceID);
    }
    void AddRef() override {
        if (boss_) boss_->AddRef();
    }
    void Release() override {
        if (boss_) boss_->Release();
    }

protected:
    IPMUnknown* Boss() const { return boss_; }

private:
    IPMUnknown* boss_;
};
