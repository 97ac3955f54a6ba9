#pragma once
// Paths under /Volumes/ on network volumes, turned into the server-and-share form other machines
// use (\\server\share\rest), learnt from the mount and mnthome commands.
#include <string>

#include "HostTypes.h"

// Rewrites the UTF-8 path in place; every path it cannot map stays as it was.
void MapVolumePathToUNC(std::string& path);
