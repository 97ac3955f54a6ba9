#pragma once
// What every coreMeta record must be, whatever document it describes: well-formed XML whose
// header states its own length, whose JPEGs decode at their stated pixel sizes and whose PDF a
// PDF reader opens with one page per document page.
#include <string>

namespace testing_support {

struct RecordCheckOptions {
    int documentPages = 0;      // pages a non-empty PDF rendering must have
    bool standInJPEGs = false;  // the page JPEGs are bytes a test put in place, not images
};

// Reports every fault as a test failure.
void ExpectSoundRecord(const std::string& record, const RecordCheckOptions& options);

// The count the header must state for a record of this many bytes: one more than the length,
// or the length itself where one more would need another digit.
long ExpectedRecordCount(size_t recordBytes);

}  // namespace testing_support
