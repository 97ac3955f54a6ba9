#pragma once
// IDs of the host's user-interface interfaces: dialogs, widgets, observers, actions, shortcuts.
#include "HostTypes.h"

inline constexpr PMIID kDocumentOperationUtilsIID = 0x15f;
inline constexpr PMIID kControlViewIID = 0x601;
inline constexpr PMIID kPanelControlDataIID = 0x607;
inline constexpr PMIID kShortcutManagerIID = 0xd203;
inline constexpr PMIID kShortcutUtilsIID = 0x1610b;
inline constexpr PMIID kApplicationIID = 0xEC0;
inline constexpr PMIID kSubjectIID = 0xEC1;
inline constexpr PMIID kTriStateControlDataIID = 0xEC3;
inline constexpr PMIID kDialogIID = 0xEC4;

// What a widget tells its observers when the user changes its value.
inline constexpr ClassID kWidgetValueChangedMessage = 0xEC0;
