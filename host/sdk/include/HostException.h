#pragma once
#include <stdexcept>
#include <string>

#include "HostTypes.h"

// What the host throws when an operation fails in a way it does not report by a result.
class HOSTSDK_API HostException : public std::runtime_error {
public:
    explicit HostException(const std::string& what);
    ~HostException() override;
};
