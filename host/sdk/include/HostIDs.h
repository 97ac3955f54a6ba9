#pragma once
// IDs of the host's own interfaces, classes and services.
#include "HostTypes.h"
#include "StandInIDs.h"

// Interfaces
inline constexpr PMIID kImplementationRegistrationIID = 0x104;
inline constexpr PMIID kDialogMgrIID = 0x11c;
inline constexpr PMIID kServiceRegistryIID = 0x120;
inline constexpr PMIID kDocumentIID = 0xE02;
inline constexpr PMIID kDocumentSignalDataIID = 0xE1E;
inline constexpr PMIID kMetaDataAccessIID = 0x12602;

// Services
inline constexpr ServiceID kPDFExportProviderService = 0x16303;
