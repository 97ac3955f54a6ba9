/*
 * Builds the resource access from this plug-in's fixed file-info constant.
 */
#include "ResourceAccess.h"

const MBaseResourceAccess::ResourceFileInfo PlugInResourceFileInfo = {{1, -1, 0, 0, 0, 0, 0, 0}};

MResourceAccess::MResourceAccess() : MBaseResourceAccess(PlugInResourceFileInfo) {}
