/*
 * Maps a few host class IDs to their names through a table built on the first call. Any other ID
 * falls back to its hexadecimal form.
 */
#include "snippets/BossClassNames.h"

#include <cstdio>

#include "K2Vector.h"

namespace {

struct BossClassName {
    ClassID classID;
    PMString name;
};

// Filled on first use, kept until the process ends.
K2Vector<BossClassName>& Table() {
    static K2Vector<BossClassName> table;
    return table;
}

}  // namespace

PMString GetBossClassName(const ClassID& classID) {
    PMString result;
    K2Vector<BossClassName>& table = Table();
    // An empty table marks the first call; the entries are added once and reused by later calls.
    if (table.empty()) {
        table.push_back({0x201, PMString("kTextStoryBoss", 0)});
        table.push_back({0x263, PMString("kMultiColumnItemBoss", 0)});
        table.push_back({0x227, PMString("kFrameItemBoss", 0)});
        table.push_back({0x6201, PMString("kSplineItemBoss", 0)});
        table.push_back({0xB320, PMString("kTOPSplineItemBoss", 0)});
        table.push_back({0xB318, PMString("kTOPFrameItemBoss", 0)});
        table.push_back({0x262, PMString("kInlineBoss", 0)});
    }
    // Linear search; the first matching entry wins.
    for (const BossClassName& entry : table) {
        if (entry.classID == classID) {
            result = entry.name;
            break;
        }
    }
    if (result.IsEmpty()) {
        char hexadecimal[16];
        // snprintf truncates anything longer than fifteen characters and always terminates the
        // buffer.
        std::snprintf(hexadecimal, sizeof hexadecimal, "0x%x", classID);
        result = PMString(hexadecimal, 0);
    }
    return result;
}
