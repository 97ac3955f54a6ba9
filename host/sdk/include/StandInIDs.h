#pragma once
// The IDs this stand-in host chose itself: the host's own values for these interfaces, classes
// and widgets are not known to us. Every ID elsewhere in host/ is the host's own.
#include "HostTypes.h"

// Interfaces
inline constexpr PMIID kSignalMgrIID = 0xE10;
inline constexpr PMIID kServiceProviderIID = 0xE11;
inline constexpr PMIID kResponderIID = 0xE12;
inline constexpr PMIID kActionComponentIID = 0xE13;
inline constexpr PMIID kObjectIdentityIID = 0xE14;
inline constexpr PMIID kSessionInterfaceIID = 0xE15;
inline constexpr PMIID kDialogControllerIID = 0xE19;
inline constexpr PMIID kObserverIID = 0xE1A;
inline constexpr PMIID kCommandIID = 0xE48;
inline constexpr PMIID kCommandSequenceIID = 0xE49;
inline constexpr PMIID kFrameListIID = 0xE60;
inline constexpr PMIID kLinkResourceIID = 0xE61;
inline constexpr PMIID kTextLayoutObjectIID = 0xE62;
inline constexpr PMIID kLayoutModelIID = 0xE63;
inline constexpr PMIID kMetaDataIteratorIID = 0xE6A;
inline constexpr PMIID kDocumentListIID = 0xE70;
inline constexpr PMIID kSnipRunContextIID = 0xE71;
inline constexpr PMIID kApplicationIID = 0xEC0;
inline constexpr PMIID kSubjectIID = 0xEC1;
inline constexpr PMIID kTriStateControlDataIID = 0xEC3;
inline constexpr PMIID kDialogIID = 0xEC4;

// Messages
// What a widget tells its observers when the user changes its value.
inline constexpr ClassID kWidgetValueChangedMessage = 0xEC0;

// Widgets
// The widget that confirms a dialog.
inline constexpr WidgetID kOKButtonWidgetID = 1;

// Classes of the host's own objects
inline constexpr ClassID kSessionBoss = 0x10;
inline constexpr ClassID kApplicationBoss = 0x11;
inline constexpr ClassID kWorkspaceBoss = 0x12;
inline constexpr ClassID kSignalBoss = 0x13;
inline constexpr ClassID kDocumentBoss = 0x14;
inline constexpr ClassID kUtilitiesBoss = 0x15;
inline constexpr ClassID kDocumentListBoss = 0x16;
inline constexpr ClassID kLayoutWindowBoss = 0x17;
inline constexpr ClassID kWidgetBoss = 0x41;
inline constexpr ClassID kShortcutDataBoss = 0x42;
inline constexpr ClassID kPDFExportProviderBoss = 0x48;
inline constexpr ClassID kScriptedExportProviderBoss = 0x49;
inline constexpr ClassID kSelectionBoss = 0x4B;
inline constexpr ClassID kPanelLookupUtilsBoss = 0x4C;
inline constexpr ClassID kSnipRunPanelBoss = 0x4D;
inline constexpr ClassID kSnipRunWidgetBoss = 0x4E;
inline constexpr ClassID kSnipRunParameterUtilsBoss = 0x4F;
inline constexpr ClassID kSnipRunContextBoss = 0x50;
inline constexpr ClassID kSpreadBoss = 0x60;
inline constexpr ClassID kMasterSpreadBoss = 0x61;
inline constexpr ClassID kGroupItemBoss = 0x62;
inline constexpr ClassID kLinkBoss = 0x63;
inline constexpr ClassID kLinkResourceBoss = 0x64;
inline constexpr ClassID kSpreadLayerBoss = 0x65;
inline constexpr ClassID kTextLayoutObjectBoss = 0x66;
inline constexpr ClassID kDocumentLayerBoss = 0x67;
inline constexpr ClassID kStoryLinkBoss = 0x68;

// Commands
inline constexpr ClassID kNewDocCmdBoss = 0x80;
inline constexpr ClassID kMoveStoryTextCmdBoss = 0x81;
