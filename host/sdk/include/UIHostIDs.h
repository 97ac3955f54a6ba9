#pragma once
// IDs of the host's user-interface interfaces: dialogs, widgets, observers, actions, shortcuts.
#include "HostTypes.h"
#include "StandInIDs.h"

inline constexpr PMIID kDocumentOperationUtilsIID = 0x15f;
inline constexpr PMIID kControlViewIID = 0x601;
inline constexpr PMIID kPanelControlDataIID = 0x607;
inline constexpr PMIID kShortcutManagerIID = 0xd203;
inline constexpr PMIID kShortcutUtilsIID = 0x1610b;
