/*
 * Lowers the soft file-size limit for the object's lifetime, keeping the hard limit, with SIGXFSZ
 * ignored; the constructor saves the old limit and signal action, and the destructor puts both
 * back.
 */
#include "FileSizeLimit.h"

#include <stdexcept>

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0 ||
        sigaction(SIGXFSZ, &ignore, &previousAction_) != 0) {
        throw std::runtime_error("cannot read the file-size limit");
    }
    struct rlimit lowered = previous_;
    lowered.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0) {
        // A throwing constructor runs no destructor, so the signal action it already changed is
        // restored here.
        sigaction(SIGXFSZ, &previousAction_, nullptr);
        throw std::runtime_error("cannot lower the file-size limit");
    }
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    sigaction(SIGXFSZ, &previousAction_, nullptr);
}

}  // namespace testing_support
