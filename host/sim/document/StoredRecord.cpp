/*
 * Rebuilds a StoredRecord from the properties named coreMeta<k> under any prefix, where k is a
 * decimal of at most nine digits with no leading zero, so std::stol cannot overflow. The values
 * are joined for k = 1, 2, 3 and on until a number is missing, so coreMeta1 and coreMeta3 yield
 * only the first. When a k repeats, emplace keeps the value met first.
 */
#include "document/StoredRecord.h"

#include <map>

namespace sim {

StoredRecord ReadStoredRecord(const DocumentMetadata& metadata) {
    // Whatever the namespace's prefix, the pieces are the properties named coreMeta<k>.
    std::map<long, std::string> pieces;
    for (const MetadataNode& node : metadata.Nodes("", "", 0)) {
        const std::string::size_type colon = node.path.find(':');
        const std::string name =
            colon == std::string::npos ? node.path : node.path.substr(colon + 1);
        const std::string stem = "coreMeta";
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
        const std::string digits = name.substr(stem.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
            digits[0] == '0') {
            continue;
        }
        pieces.emplace(std::stol(digits), node.value);
    }
    StoredRecord record;
    for (long k = 1; pieces.count(k); ++k) {
        record.text += pieces[k];
        record.pieces = static_cast<int>(k);
    }
    return record;
}

}  // namespace sim
