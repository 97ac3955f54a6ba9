#pragma once
// A database's begin/end pair around one change, closed on every way out.
#include <exception>

#include "IDataBase.h"

class ChangeBracket {
public:
    // Not begun without a database or when it refuses: Begun() is false and nothing is closed.
    explicit ChangeBracket(IDataBase* db) : db_(db && db->BeginChange() == 0 ? db : nullptr) {}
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

    bool Begun() const { return db_ != nullptr; }

private:
    IDataBase* db_;
    int unwinding_ = std::uncaught_exceptions();
};
