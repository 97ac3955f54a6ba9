#pragma once
// The host's own classes and the names by which resources may refer to host classes and
// interfaces.
#include <optional>
#include <string>

#include "HostTypes.h"

namespace sim {

inline constexpr ClassID kSessionBoss = 0x10;
inline constexpr ClassID kApplicationBoss = 0x11;
inline constexpr ClassID kWorkspaceBoss = 0x12;
inline constexpr ClassID kSignalBoss = 0x13;
inline constexpr ClassID kDocumentBoss = 0x14;
inline constexpr ClassID kUtilitiesBoss = 0x15;
inline constexpr ClassID kWidgetBoss = 0x41;
inline constexpr ClassID kShortcutDataBoss = 0x42;

// The session boss's own interface; only the host asks for it.
inline constexpr PMIID kSessionInterfaceIID = 0xE15;

// A hex number ("0x193002") or the name of a host class or interface.
std::optional<uint32> ResolveClassName(const std::string& text);
std::optional<uint32> ResolveInterfaceName(const std::string& text);

}  // namespace sim
