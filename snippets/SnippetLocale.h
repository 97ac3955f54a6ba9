#pragma once
// Whether the sample snippets are offered in the locale the host runs in.
#include "HostTypes.h"

// False in the right-to-left edition of the user interface and in one the host does not know.
bool16 SampleSnippetsAvailableInLocale();
