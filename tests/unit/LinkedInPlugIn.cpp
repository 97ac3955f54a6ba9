/*
 * Provides LinkedInPlugIn, which returns the address of ThePlugIn() as an IPlugIn pointer.
 */
#include "shell/PlugIn.h"

IPlugIn* LinkedInPlugIn() { return &ThePlugIn(); }
