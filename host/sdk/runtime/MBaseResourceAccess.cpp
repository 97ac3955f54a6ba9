/*
 * Finds the shared object holding info_ and names its resource file beside it, so /opt/x/libfoo.so
 * gives /opt/x/libfoo.resources; an empty IDFile when dladdr finds nothing.
 */
#include "MBaseResourceAccess.h"

#include <dlfcn.h>

#include <string>

MBaseResourceAccess::~MBaseResourceAccess() = default;

IDFile MBaseResourceAccess::GetResourceFile() const {
    Dl_info info{};
    if (!dladdr(info_, &info) || !info.dli_fname) return IDFile();
    std::string path = info.dli_fname;
    const std::string suffix = ".so";
    if (path.size() > suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        path.resize(path.size() - suffix.size());
    }
    return IDFile(path + ".resources");
}
