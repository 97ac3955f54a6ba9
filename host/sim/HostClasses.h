#pragma once
// The host's own classes and the names by which resources may refer to host classes and
// interfaces.
#include <optional>
#include <string>

#include "StandInIDs.h"

namespace sim {

// A hex number ("0x193002") or the name of a host class or interface.
std::optional<uint32> ResolveClassName(const std::string& text);
std::optional<uint32> ResolveInterfaceName(const std::string& text);

}  // namespace sim
