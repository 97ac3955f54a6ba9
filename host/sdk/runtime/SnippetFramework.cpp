// Where the snippet framework a plug-in compiles keeps its registry and its log, for the
// snippet-runner panel to find.
#include "SnipRunLog.h"
#include "SnipRunManager.h"

SnipRunManager* TheSnipRunManager = nullptr;
SnipRunLog* TheSnipRunLog = nullptr;
