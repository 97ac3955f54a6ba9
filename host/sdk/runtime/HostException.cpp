/*
 * A std::runtime_error with the given message; kThrow faults raise it.
 */
#include "HostException.h"

HostException::HostException(const std::string& what) : std::runtime_error(what) {}
HostException::~HostException() = default;
