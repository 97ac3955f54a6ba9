#pragma once
// RFC 4648 Base64 with padding and without line breaks.
#include <string>

#include "HostTypes.h"

// Clears the output and appends the Base64 form of count bytes.
void EncodeBase64(const uint8* bytes, uint64 count, std::string& output);
