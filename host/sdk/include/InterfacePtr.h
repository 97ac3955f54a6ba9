#pragma once
#include <utility>

#include "IPMUnknown.h"
#include "UIDRef.h"

struct UseDefaultIID {};

// Owns one reference to a counted interface and gives it back on every way out of scope.
template <class T>
class InterfacePtr {
public:
    InterfacePtr() = default;
    // Adopts a reference the caller already holds (the result of a Query... call).
    explicit InterfacePtr(T* adopted) : ptr_(adopted) {}
    InterfacePtr(IPMUnknown* object, PMIID interfaceID)
        : ptr_(object ? static_cast<T*>(object->QueryInterface(interfaceID)) : nullptr) {}
    InterfacePtr(IPMUnknown* object, UseDefaultIID) : InterfacePtr(object, T::kDefaultIID) {}
    // The interface of the object the database stores under the UID; null without a database.
    InterfacePtr(IDataBase* db, UID uid, PMIID interfaceID)
        : ptr_(db ? static_cast<T*>(db->Instantiate(uid, interfaceID)) : nullptr) {}
    InterfacePtr(IDataBase* db, UID uid, UseDefaultIID) : InterfacePtr(db, uid, T::kDefaultIID) {}
    InterfacePtr(const UIDRef& object, UseDefaultIID)
        : InterfacePtr(object.GetDataBase(), object.GetUID(), T::kDefaultIID) {}
    template <class U>
    InterfacePtr(const InterfacePtr<U>& object, PMIID interfaceID)
        : InterfacePtr(object.get(), interfaceID) {}
    template <class U>
    InterfacePtr(const InterfacePtr<U>& object, UseDefaultIID)
        : InterfacePtr(object.get(), T::kDefaultIID) {}

    InterfacePtr(const InterfacePtr& other) : ptr_(other.ptr_) {
        if (ptr_) ptr_->AddRef();
    }
    InterfacePtr(InterfacePtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~InterfacePtr() {
        if (ptr_) ptr_->Release();
    }

    // Takes a new reference to an interface the caller holds without one (session, context).
    static InterfacePtr Share(T* uncounted) {
        if (uncounted) uncounted->AddRef();
        return InterfacePtr(uncounted);
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    // Hands the reference to the caller.
    T* forget() { return std::exchange(ptr_, nullptr); }
    void reset(T* adopted = nullptr) { InterfacePtr(adopted).swap(*this); }
    void swap(InterfacePtr& other) noexcept { std::swap(ptr_, other.ptr_); }

private:
    T* ptr_ = nullptr;
};
