#pragma once
// The preview's PDF: the document exported into a temporary file, read back and removed.
#include <string>

#include "HostTypes.h"

// Reads the whole file into a malloc'd block (stored in buffer, to be freed with free) and
// deletes the file once it could be opened; gives the number of bytes read.
uint32 ReadAndRemoveFile(uint8** buffer, const std::string& path);
