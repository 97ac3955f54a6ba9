#include "PageItemCollector.h"

KAV5TOVPageItemCollector* CurrentPageItemCollector = nullptr;
