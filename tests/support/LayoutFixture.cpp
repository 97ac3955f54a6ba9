/*
 * Writes test documents into a temporary folder, loads them through the host's loader, and finds
 * model items by id.
 */
#include "LayoutFixture.h"

#include <fstream>
#include <stdexcept>

#include "TemporaryFolder.h"
#include "document/DocumentLoader.h"

namespace testing_support {

std::string WriteDocumentFile(const TemporaryFolder& folder, const std::string& json,
                              const std::string& name) {
    const std::string path = folder.Path() + "/" + name;
    // The stream is a temporary, so the file is closed and complete before its path is returned.
    std::ofstream(path) << json;
    return path;
}

sim::LayoutNode& ItemWithId(sim::LayoutModel& model, const std::string& id) {
    sim::LayoutNode* found = nullptr;
    model.ForEachNode([&](sim::LayoutNode& node) {
        // Every node is visited; with a repeated id, the last one visited wins.
        if (node.id == id) found = &node;
    });
    if (!found) throw std::runtime_error("no item " + id);
    return *found;
}

sim::LayoutData LayoutFromJSON(const std::string& json) {
    const TemporaryFolder folder;
    return sim::LoadLayoutDocument(WriteDocumentFile(folder, json));
}

}  // namespace testing_support
