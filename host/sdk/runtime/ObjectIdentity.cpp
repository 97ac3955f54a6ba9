/*
 * Answers identity questions about any host interface by asking it for IObjectIdentity through its
 * default IID. When that query yields nothing, each helper returns its empty value: nullptr,
 * kInvalidUID, an empty UIDRef or class 0.
 */
#include "ObjectIdentity.h"

#include "IObjectIdentity.h"
#include "InterfacePtr.h"

IDataBase* GetDataBase(IPMUnknown* anyInterface) {
    InterfacePtr<IObjectIdentity> identity(anyInterface, UseDefaultIID());
    return identity ? identity->GetDataBase() : nullptr;
}

UID GetUID(IPMUnknown* anyInterface) {
    InterfacePtr<IObjectIdentity> identity(anyInterface, UseDefaultIID());
    return identity ? identity->GetUID() : kInvalidUID;
}

UIDRef GetUIDRef(IPMUnknown* anyInterface) {
    InterfacePtr<IObjectIdentity> identity(anyInterface, UseDefaultIID());
    return identity ? UIDRef(identity->GetDataBase(), identity->GetUID()) : UIDRef();
}

ClassID GetClass(IPMUnknown* anyInterface) {
    InterfacePtr<IObjectIdentity> identity(anyInterface, UseDefaultIID());
    return identity ? identity->GetClass() : 0;
}
