// A gate whose mutex or condition could not be made is never waited on.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include "preview/Gate.h"

namespace {
int failMutexInit = 0;
int failCondInit = 0;
}  // namespace

// Stand in for the C library's calls so a test can make them fail.
extern "C" int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t* attr) {
    if (failMutexInit) return EAGAIN;
    using Fn = int (*)(pthread_mutex_t*, const pthread_mutexattr_t*);
    static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pthread_mutex_init"));
    return real(mutex, attr);
}

extern "C" int pthread_cond_init(pthread_cond_t* cond, const pthread_condattr_t* attr) {
    if (failCondInit) return EAGAIN;
    using Fn = int (*)(pthread_cond_t*, const pthread_condattr_t*);
    static Fn real = reinterpret_cast<Fn>(dlvsym(RTLD_NEXT, "pthread_cond_init", "GLIBC_2.3.2"));
    return real(cond, attr);
}

TEST(GateInitFailure, AnUnusableGateIsNeverWaitedOn) {
    for (int* failing : {&failMutexInit, &failCondInit}) {
        *failing = 1;
        KAV5TOVGate gate;
        gate.Init(false, false);  // closed: a wait on it would never end
        *failing = 0;
        EXPECT_FALSE(gate.IsUsable());
        EXPECT_EQ(KAV5TOVGate::PassResult::kUnusable, gate.Pass());
        EXPECT_FALSE(gate.Wait(KAV5TOVGate::kWaitForever));
        gate.Reopen();
        gate.Destroy();
    }
}
