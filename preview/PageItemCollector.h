#pragma once
// The store of one preview build: what the layout walk finds, read back by the record writer.
#include "K2Memory.h"

class KAV5TOVPageItemCollector : public K2Allocated {
public:
    virtual ~KAV5TOVPageItemCollector() = default;
};

// The collector of the preview signal being handled; null otherwise.
extern KAV5TOVPageItemCollector* CurrentPageItemCollector;
