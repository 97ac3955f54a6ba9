#pragma once
// The names of the host classes the text-frame snippet meets, for its log.
#include "PMString.h"

// The class's name; a class not in the table as its ID in hexadecimal ("0xca12").
PMString GetBossClassName(const ClassID& classID);
