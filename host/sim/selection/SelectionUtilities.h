#pragma once
// The selection's utilities: 0x16103 gives the selection and its interfaces, 0x16104 selects a
// stretch of a story's text.
namespace sim {

class Session;

void AddSelectionUtilities(Session& session);

}  // namespace sim
