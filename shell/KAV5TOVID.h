#pragma once
// The plug-in's ID space, beginning at 0x193000. Each kind of ID is its own space, so one number
// may name an implementation and a widget at once.
#include "HostTypes.h"

inline constexpr PluginID kKAV5TOVPrefix = 0x193000;
inline constexpr PluginID kKAV5TOVPluginID = kKAV5TOVPrefix;

// Implementations
inline constexpr ImplementationID kKAV5TOVActionComponentImplID = 0x193000;
inline constexpr ImplementationID kKAV5TOVDialogControllerImplID = 0x193001;
inline constexpr ImplementationID kKAV5TOVDialogObserverImplID = 0x193002;
inline constexpr ImplementationID kKAV5TOVServiceProviderImplID = 0x193006;
inline constexpr ImplementationID kKAV5TOVResponderImplID = 0x193007;
inline constexpr ImplementationID kKAV5TOVPreferencesImplID = 0x193008;

// Interfaces
inline constexpr PMIID kKAV5TOVPreferencesIID = 0x193002;

// Actions
inline constexpr ActionID kKAV5TOVAboutActionID = 0x193000;
inline constexpr ActionID kKAV5TOVSettingsActionID = 0x193004;
inline constexpr ActionID kKAV5TOVSkipPreviewActionID = 0x193005;

// The settings dialog and its widgets
inline constexpr int32 kKAV5TOVSettingsDialogRsrcID = 50;
inline constexpr WidgetID kKAV5TOVResolutionWidgetID = 0x193007;
inline constexpr WidgetID kKAV5TOVEmbedPreviewWidgetID = 0x193008;
inline constexpr WidgetID kKAV5TOVIncludePDFWidgetID = 0x193009;
inline constexpr WidgetID kKAV5TOVIncludeTextWidgetID = 0x19300A;
