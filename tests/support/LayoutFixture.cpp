#include "LayoutFixture.h"

#include <fstream>

#include "TestHost.h"
#include "document/DocumentLoader.h"

namespace testing_support {

std::string WriteDocumentFile(const std::string& json, const std::string& name) {
    const std::string path = MakeTemporaryFolder() + "/" + name;
    std::ofstream(path) << json;
    return path;
}

sim::LayoutData LayoutFromJSON(const std::string& json) {
    return sim::LoadLayoutDocument(WriteDocumentFile(json));
}

}  // namespace testing_support
