#pragma once
// IDs of the host's own interfaces, classes and services.
#include "HostTypes.h"

// Interfaces
inline constexpr PMIID kImplementationRegistrationIID = 0x104;
inline constexpr PMIID kDialogMgrIID = 0x11c;
inline constexpr PMIID kServiceRegistryIID = 0x120;
inline constexpr PMIID kDocumentIID = 0xE02;
inline constexpr PMIID kDocumentSignalDataIID = 0xE1E;
inline constexpr PMIID kSignalMgrIID = 0xE10;
inline constexpr PMIID kServiceProviderIID = 0xE11;
inline constexpr PMIID kResponderIID = 0xE12;
inline constexpr PMIID kActionComponentIID = 0xE13;
inline constexpr PMIID kDialogControllerIID = 0xE19;
inline constexpr PMIID kObserverIID = 0xE1A;
inline constexpr PMIID kMetaDataAccessIID = 0x12602;

// Services
inline constexpr ServiceID kPDFExportProviderService = 0x16303;
