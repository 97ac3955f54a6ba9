#pragma once
#include "MBaseResourceAccess.h"

// The way to the plug-in's resource file.
class MResourceAccess : public MBaseResourceAccess {
public:
    MResourceAccess();
};

extern const MBaseResourceAccess::ResourceFileInfo PlugInResourceFileInfo;
