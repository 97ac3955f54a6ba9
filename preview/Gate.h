#pragma once
// Lets one call of the responder work at a time.
#include <pthread.h>

#include "HostTypes.h"

class KAV5TOVGate {
public:
    static constexpr uint64 kWaitForever = ~uint64(0);
    enum class PassResult { kPassed, kNested, kUnusable };

    // The condition is made only when the mutex was; a failure leaves the gate unusable.
    void Init(bool wakeAll, bool open);
    void Destroy();

    // Whether the gate is open, waiting up to milliseconds for it (kWaitForever: no limit).
    bool Wait(uint64 milliseconds);
    // Waits until the gate is open and closes it in the same step. A call on the thread that
    // already holds the gate would wait for ever, so it returns kNested at once instead; an
    // unusable gate is never waited on.
    PassResult Pass();
    // Opens the gate and wakes one waiter (every waiter with wake-all on).
    void Reopen();

    bool IsUsable() const { return usable_; }
    // How many calls are waiting for the gate to open right now.
    int32 WaitingCalls();

private:
    pthread_cond_t condition_;
    pthread_mutex_t mutex_;
    uint8 wakeAll_ = 0;
    uint8 open_ = 1;
    bool usable_ = false;
    bool held_ = false;
    int32 waiting_ = 0;
    pthread_t holder_{};
};
