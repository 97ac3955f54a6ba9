#pragma once
// One rendering handed to the record writer: Base64 text and its pixel size.
#include <string>

#include "HostTypes.h"

struct EncodedPreview {
    std::string text;
    int32 height = 0;
    int32 width = 0;
};
