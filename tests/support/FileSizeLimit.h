#pragma once
// A file-size limit on this process, as `ulimit -f` sets it, with SIGXFSZ ignored so that a
// write past the limit fails (a short write, then EFBIG) instead of ending the process. Both are
// restored when the owner goes.
#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit previous_;
    struct sigaction previousAction_;
};

}  // namespace testing_support
