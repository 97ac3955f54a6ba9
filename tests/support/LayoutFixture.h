#pragma once
// Layout documents for tests, written as document JSON and read by the host's loader.
#include <string>

#include "TemporaryFolder.h"
#include "document/LayoutData.h"
#include "layout/LayoutModel.h"

namespace testing_support {

// Writes the JSON into a fresh folder (with any files it names there) and loads it.
sim::LayoutData LayoutFromJSON(const std::string& json);
// The file's path after writing the JSON to `name` in the folder.
std::string WriteDocumentFile(const TemporaryFolder& folder, const std::string& json,
                              const std::string& name = "doc.json");
// The model's item with the id; throws when there is none, so a test stops at the wrong id.
sim::LayoutNode& ItemWithId(sim::LayoutModel& model, const std::string& id);

}  // namespace testing_support
