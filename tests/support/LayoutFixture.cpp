#include "LayoutFixture.h"

#include <fstream>

#include "TemporaryFolder.h"
#include "document/DocumentLoader.h"

namespace testing_support {

std::string WriteDocumentFile(const TemporaryFolder& folder, const std::string& json,
                              const std::string& name) {
    const std::string path = folder.Path() + "/" + name;
    std::ofstream(path) << json;
    return path;
}

sim::LayoutData LayoutFromJSON(const std::string& json) {
    const TemporaryFolder folder;
    return sim::LoadLayoutDocument(WriteDocumentFile(folder, json));
}

}  // namespace testing_support
