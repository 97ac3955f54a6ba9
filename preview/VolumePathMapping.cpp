#include "VolumePathMapping.h"

void MapVolumePathToUNC(std::string&) {}
