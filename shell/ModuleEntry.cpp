// The module's one exported symbol.
#include "shell/PlugIn.h"

extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() { return &ThePlugIn(); }
