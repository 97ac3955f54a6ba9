#pragma once
// The run context the snippet-runner panel hands a runner: the host context of the front window,
// and what is selected there.
#include "Boss.h"

namespace sim {

class Session;
class Selection;

// The interfaces the context answers.
struct RunContextOffers {
    bool layoutItems = false;  // 0x17F: page items are selected
    bool text = false;         // 0x27E: text is selected
    bool table = false;        // 0xB617: a table is selected
};

// What the selection of the front window offers; this host keeps no tables.
RunContextOffers OffersOfSelection(const Selection& selection);

// A new run context (held by the caller) on the session's active context.
BossRef MakeSnipRunContext(Session& session, const RunContextOffers& offers);

}  // namespace sim
