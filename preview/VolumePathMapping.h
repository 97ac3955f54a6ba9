#pragma once
// Paths under /Volumes/ on network volumes, turned into the server-and-share form other machines
// use (\\server\share\rest), learnt from the mount and mnthome commands.
#include <string>

#include "HostTypes.h"

// Rewrites the UTF-8 path in place; every path it cannot map stays as it was.
void MapVolumePathToUNC(std::string& path);

// An AFP volume: server and share from mnthome. Writes the mapped path into output (which may
// be path itself) or leaves output as it was.
void MapAFPVolumePath(const std::string& volumePrefix, const std::string& path,
                      std::string& output);

// Any other volume: server and share from its mount line, as
// "...@server[:port]/share on <volume prefix>...". Otherwise as MapAFPVolumePath.
void MapMountedVolumePath(const std::string& mountLine, const std::string& volumePrefix,
                          const std::string& path, std::string& output);
