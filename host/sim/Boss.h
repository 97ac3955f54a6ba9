#pragma once
// A host object ("boss"): it aggregates implementations, answers them by interface ID and counts
// the references handed out for any of them.
#include <memory>
#include <string>
#include <vector>

#include "CountedObject.h"
#include "IImplementationRegistration.h"
#include "IObjectIdentity.h"

namespace sim {

class Boss;

// Base of the host's own implementations.
class HostImplementation {
public:
    virtual ~HostImplementation() = default;
    virtual Boss& Owner() const = 0;
};

// A host implementation of interface I, aggregated by a boss.
template <class I>
class HostImpl : public I, public HostImplementation {
public:
    explicit HostImpl(Boss& boss) : boss_(boss) {}
    Boss& Owner() const override { return boss_; }
    IPMUnknown* QueryInterface(PMIID interfaceID) override;
    void AddRef() override;
    void Release() override;

protected:
    Boss& OwnerBoss() const { return boss_; }

private:
    Boss& boss_;
};

class Boss final : public IPMUnknown, public hostsdk::CountedObject {
public:
    // The new boss holds one reference, the creator's.
    static Boss* Create(std::string kind, ClassID classID, IDataBase* db = nullptr,
                        UID uid = kInvalidUID);

    IPMUnknown* QueryInterface(PMIID interfaceID) override;
    void AddRef() override { AddReference(); }
    void Release() override;

    // Host-side lookup: no reference is added and no fault is injected.
    IPMUnknown* Find(PMIID interfaceID) const;
    template <class T>
    T* Find() const {
        return static_cast<T*>(Find(T::kDefaultIID));
    }

    template <class Impl, class... Args>
    Impl& Add(PMIID interfaceID, Args&&... args) {
        auto impl = std::make_unique<Impl>(*this, std::forward<Args>(args)...);
        Impl& ref = *impl;
        Aggregate(interfaceID, &ref, std::move(impl));
        return ref;
    }
    // A plug-in's implementation, made through its registered create function.
    void AddPlugInImplementation(PMIID interfaceID, IPMUnknown* implementation, ImplementationID id,
                                 ImplementationDestroyFn destroy);
    // The plug-in implementation registered under id, or null.
    IPMUnknown* FindImplementation(ImplementationID id) const;

    ClassID GetClassID() const { return classID_; }
    IDataBase* GetDataBase() const { return db_; }
    UID GetUID() const { return uid_; }

private:
    Boss(std::string kind, ClassID classID, IDataBase* db, UID uid);
    ~Boss() override;
    void Aggregate(PMIID interfaceID, IPMUnknown* interface,
                   std::unique_ptr<HostImplementation> owned);

    struct Entry {
        PMIID interfaceID;
        IPMUnknown* interface;
        ImplementationID implementationID = 0;
        ImplementationDestroyFn destroy = nullptr;
    };
    ClassID classID_;
    IDataBase* db_;
    UID uid_;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<HostImplementation>> owned_;
};

template <class I>
IPMUnknown* HostImpl<I>::QueryInterface(PMIID interfaceID) {
    return boss_.QueryInterface(interfaceID);
}
template <class I>
void HostImpl<I>::AddRef() {
    boss_.AddRef();
}
template <class I>
void HostImpl<I>::Release() {
    boss_.Release();
}

// The host object behind one of its host interfaces (or the object itself), or null for an
// interface the host did not make. Host-side: no reference is added and no fault is injected.
Boss* BossOf(IPMUnknown* anyInterface);

// Holds one reference to a boss.
class BossRef {
public:
    BossRef() = default;
    explicit BossRef(Boss* adopted) : boss_(adopted) {}
    BossRef(const BossRef& other) : boss_(other.boss_) {
        if (boss_) boss_->AddRef();
    }
    BossRef(BossRef&& other) noexcept : boss_(other.boss_) { other.boss_ = nullptr; }
    BossRef& operator=(BossRef other) noexcept {
        std::swap(boss_, other.boss_);
        return *this;
    }
    ~BossRef() {
        if (boss_) boss_->Release();
    }
    Boss* get() const { return boss_; }
    Boss* operator->() const { return boss_; }
    Boss& operator*() const { return *boss_; }
    explicit operator bool() const { return boss_ != nullptr; }
    // A new reference for a caller that will release it.
    IPMUnknown* Share() const {
        if (boss_) boss_->AddRef();
        return boss_;
    }

private:
    Boss* boss_ = nullptr;
};

}  // namespace sim
