/*
 * A mutex and condition variable guard an open flag that Pass closes and Reopen opens, letting one
 * holder through at a time; Wait only watches for the gate to open without closing it. Init must
 * succeed before any other call does anything, and Destroy undoes it; on an unusable gate every
 * call returns at once.
 */
#include "Gate.h"

#include <sys/time.h>

#include <cerrno>
#include <ctime>

void KAV5TOVGate::Init(bool wakeAll, bool open) {
    wakeAll_ = wakeAll;
    open_ = open;
    usable_ = false;
    if (pthread_mutex_init(&mutex_, nullptr) != 0) return;
    if (pthread_cond_init(&condition_, nullptr) != 0) {
        pthread_mutex_destroy(&mutex_);
        return;
    }
    usable_ = true;
}

void KAV5TOVGate::Destroy() {
    if (!usable_) return;
    pthread_cond_destroy(&condition_);
    pthread_mutex_destroy(&mutex_);
    usable_ = false;
}

bool KAV5TOVGate::Wait(uint64 milliseconds) {
    if (!usable_) return false;
    pthread_mutex_lock(&mutex_);
    bool open = true;
    ++waiting_;
    if (milliseconds == kWaitForever) {
        while (!open_) pthread_cond_wait(&condition_, &mutex_);
    } else {
        timeval now{};
        gettimeofday(&now, nullptr);
        timespec deadline{};
        // pthread_cond_timedwait needs an absolute time: now plus the wait, with whole seconds
        // carried out of the nanoseconds; e.g. 900000 µs now and 1500 ms give 2 more seconds and
        // 400000000 ns.
        uint64 nanoseconds =
            static_cast<uint64>(now.tv_usec) * 1000 + (milliseconds % 1000) * 1000000;
        deadline.tv_sec = now.tv_sec + static_cast<time_t>(milliseconds / 1000) +
                          static_cast<time_t>(nanoseconds / 1000000000);
        deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
        // Looping on open_ absorbs spurious wake-ups; a timeout reports the gate as still closed.
        while (!open_) {
            if (pthread_cond_timedwait(&condition_, &mutex_, &deadline) == ETIMEDOUT) {
                open = false;
                break;
            }
        }
    }
    --waiting_;
    pthread_mutex_unlock(&mutex_);
    return open;
}

KAV5TOVGate::PassResult KAV5TOVGate::Pass() {
    if (!usable_) return PassResult::kUnusable;
    pthread_mutex_lock(&mutex_);
    // The holder is checked under the mutex, so a nested call on the same thread returns instead
    // of waiting on itself.
    if (!open_ && held_ && pthread_equal(holder_, pthread_self())) {
        pthread_mutex_unlock(&mutex_);
        return PassResult::kNested;
    }
    ++waiting_;
    while (!open_) pthread_cond_wait(&condition_, &mutex_);
    --waiting_;
    open_ = 0;
    held_ = true;
    holder_ = pthread_self();
    pthread_mutex_unlock(&mutex_);
    return PassResult::kPassed;
}

void KAV5TOVGate::Reopen() {
    if (!usable_) return;
    pthread_mutex_lock(&mutex_);
    open_ = 1;
    held_ = false;
    pthread_mutex_unlock(&mutex_);
    // Signalled after unlocking; each woken waiter rechecks open_ under the mutex.
    if (wakeAll_) {
        pthread_cond_broadcast(&condition_);
    } else {
        pthread_cond_signal(&condition_);
    }
}

int32 KAV5TOVGate::WaitingCalls() {
    if (!usable_) return 0;
    pthread_mutex_lock(&mutex_);
    const int32 waiting = waiting_;
    pthread_mutex_unlock(&mutex_);
    return waiting;
}
