#pragma once
// A database's begin/end pair around one change, closed on every way out.
#include <exception>

#include "IDataBase.h"

class ChangeBracket {
public:
    // The begin's result is the database's report, not a lock: the bracket is open whatever it
    // returned, and the end follows all the same. Without a database nothing is begun.
    explicit ChangeBracket(IDataBase* db) : db_(db), beginResult_(db ? db->BeginChange() : 0) {}
    // What EndChange throws passes on, except while another exception is already on its way:
    // that one is the caller's to see.
    ~ChangeBracket() noexcept(false) {
        if (!db_) return;
        if (std::uncaught_exceptions() > unwinding_) {
            try {
                db_->EndChange();
            } catch (...) {
            }
            return;
        }
        db_->EndChange();
    }
    ChangeBracket(const ChangeBracket&) = delete;
    ChangeBracket& operator=(const ChangeBracket&) = delete;

    int32 BeginResult() const { return beginResult_; }

private:
    IDataBase* db_;
    int32 beginResult_;
    int unwinding_ = std::uncaught_exceptions();
};
