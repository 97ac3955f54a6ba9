#pragma once
// Basic value types shared by the host and every plug-in.
#include <cstdint>

#define HOSTSDK_API __attribute__((visibility("default")))

using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using uchar = unsigned char;
using bool16 = std::int16_t;
using PMReal = double;

// Every kind of ID is a 32-bit number; the same number may name different things in
// different kinds, so the host keys each kind separately.
using PMIID = std::uint32_t;
using ClassID = std::uint32_t;
using ImplementationID = std::uint32_t;
using WidgetID = std::uint32_t;
using ActionID = std::uint32_t;
using ServiceID = std::uint32_t;
using PluginID = std::uint32_t;
using UID = std::uint32_t;

inline constexpr UID kInvalidUID = 0;

using ErrorCode = std::int32_t;
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFailure = 1;
