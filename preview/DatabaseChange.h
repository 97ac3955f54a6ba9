#pragma once
// A begin/end pair on a database that is closed on every way out, also when an exception passes.
#include <utility>

#include "IDataBase.h"

class DatabaseChange {
public:
    // A database that refuses the begin (or none) opens no pair.
    explicit DatabaseChange(IDataBase* db) : db_(db && db->BeginChange() == 0 ? db : nullptr) {}
    ~DatabaseChange() {
        if (!db_)
            return;
        try {
            db_->EndChange();
        } catch (...) {
            // Only reached on the way out of another exception, which is the one that passes on.
        }
    }
    DatabaseChange(const DatabaseChange&) = delete;
    DatabaseChange& operator=(const DatabaseChange&) = delete;

    bool Begun() const { return db_ != nullptr; }
    // Closes the pair; what the host throws from its end passes on, the pair closed all the same.
    void End() {
        if (IDataBase* db = std::exchange(db_, nullptr))
            db->EndChange();
    }

private:
    IDataBase* db_;
};
