#pragma once
#include "IDFile.h"

// Finds the resource files of the module that holds a ResourceFileInfo record.
class HOSTSDK_API MBaseResourceAccess {
public:
    struct ResourceFileInfo {
        int32 words[8];
    };
    explicit MBaseResourceAccess(const ResourceFileInfo& info) : info_(&info) {}
    virtual ~MBaseResourceAccess();
    // The module's resource folder: the module's path with ".resources" in place of ".so".
    virtual IDFile GetResourceFile() const;

private:
    const ResourceFileInfo* info_;
};
