/*
 * Tests the process-wide snippet registry, which named runners join when constructed. The two
 * sample runners are registered at load in a fixed order. A runner made later under a name already
 * held adds no entry. The entries grow from 8 to 12 when the ninth name arrives. After a teardown,
 * destroying runners without a name does not bring the registry back. All tests share the one
 * registry, so each leaves it as the next one needs it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SnipRunManager.h"
#include "SnpRunnable.h"
#include "snippets/SnpRunnerExportDocAsPDF.h"
#include "snippets/SnpRunnerManipulateTextFrame.h"

namespace {

class NamedRunner : public SnpRunnable {
public:
    // The name goes to SnpRunnable; the fill loop below relies on a named runner adding itself
    // when constructed.
    explicit NamedRunner(const char* name) : SnpRunnable(name) {}
    bool16 CanRun(IPMUnknown*) override { return 1; }
    ErrorCode Run(IPMUnknown*) override { return kSuccess; }
    int32 GetContextRequirement() override { return 0; }
};

// The registered names in registry order.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    SnipRunManager* registry = SnipRunManager::Instance();
    for (int32 i = 0; i < registry->GetRunnableCount(); ++i) {
        names.push_back(registry->GetNthRunnableName(i).GetUTF8String());
    }
    return names;
}

TEST(SnippetRegistryTest, BothSampleRunnersAreRegisteredAtLoadInTheirOrder) {
    SnipRunManager* registry = SnipRunManager::Instance();
    ASSERT_GE(registry->GetRunnableCount(), 2);
    EXPECT_EQ(PMString("ManipulateTextFrame"), registry->GetNthRunnableName(0));
    EXPECT_EQ(&TheManipulateTextFrameRunner, registry->GetNthRunnable(0));
    EXPECT_EQ(PMString("ExportDocAsPDF"), registry->GetNthRunnableName(1));
    EXPECT_EQ(&TheExportDocAsPDFRunner, registry->GetNthRunnable(1));
    SnpRunnable& text = TheManipulateTextFrameRunner;
    EXPECT_STREQ("manipulates text layout objects of various kinds", text.GetDescription());
    EXPECT_STREQ("text frame selected", text.GetPreconditions());
    EXPECT_STREQ("sdk_snippet, sdk_text", text.GetCategories());
    EXPECT_EQ(3, text.GetContextRequirement());
}

TEST(SnippetRegistryTest, TheLoadTimeRunnerKeepsItsNameAgainstARunnerMadeForAPreview) {
    SnipRunManager* registry = SnipRunManager::Instance();
    const int32 count = registry->GetRunnableCount();
    int32 index = -1;
    for (int32 i = 0; i < count; ++i) {
        if (registry->GetNthRunnableName(i) == PMString("ExportDocAsPDF")) index = i;
    }
    ASSERT_GE(index, 0);
    EXPECT_EQ(&TheExportDocAsPDFRunner, registry->GetNthRunnable(index));
    {
        // A second runner under the load-time name; the count and the runner at the found index
        // stay the same, so the earlier entry keeps the name.
        _SnpRunnerExportDocAsPDF runner;
        EXPECT_EQ(count, registry->GetRunnableCount());
        EXPECT_STREQ("Exports a document to PDF", runner.GetDescription());
        EXPECT_STREQ("At least one document must be open", runner.GetPreconditions());
        EXPECT_STREQ("sdk_snippet, sdk_architecture", runner.GetCategories());
        EXPECT_EQ(7, runner.GetContextRequirement());
        // This runner's requirement 7 setup returns kSuccess with a null context.
        EXPECT_EQ(kSuccess, runner.SetupContext(nullptr));
    }
    EXPECT_EQ(registry, TheSnipRunManager);
    EXPECT_EQ(count, registry->GetRunnableCount());
    EXPECT_EQ(&TheExportDocAsPDFRunner, registry->GetNthRunnable(index));
}

TEST(SnippetRegistryTest, TheNinthNameGrowsTheEntriesByHalfKeepingTheirOrder) {
    SnipRunManager* registry = SnipRunManager::Instance();
    ASSERT_LE(registry->GetRunnableCount(), 8);
    // The registry keeps pointers to its runners for the rest of the process.
    static std::vector<std::unique_ptr<NamedRunner>> runners;
    static std::vector<std::string> names;
    // Fills to exactly eight entries, which the ASSERT above makes reachable.
    while (registry->GetRunnableCount() < 8) {
        names.push_back("runner " + std::to_string(names.size()));
        runners.push_back(std::make_unique<NamedRunner>(names.back().c_str()));
    }
    // Eight entries fill the initial capacity.
    EXPECT_EQ(8, registry->GetCapacity());
    std::vector<std::string> before = Names();
    // Only the first "ninth" is added; the repeated name and the empty name add nothing, yet the
    // capacity still grows by half, from 8 to 12.
    runners.push_back(std::make_unique<NamedRunner>("ninth"));
    runners.push_back(std::make_unique<NamedRunner>("ninth"));
    runners.push_back(std::make_unique<NamedRunner>(""));
    EXPECT_EQ(12, registry->GetCapacity());
    before.push_back("ninth");
    EXPECT_EQ(before, Names());
}

TEST(SnippetRegistryTest, ARunnerWithoutANameDestroyedOnAnEmptyRegistryTearsItDown) {
    // Teardown clears the global pointer, so the destructors below run with no registry in place.
    SnipRunManager::Instance()->Teardown();
    EXPECT_EQ(nullptr, TheSnipRunManager);
    { NamedRunner unnamed(nullptr); }
    EXPECT_EQ(nullptr, TheSnipRunManager);
    { NamedRunner empty(""); }
    EXPECT_EQ(nullptr, TheSnipRunManager);
    EXPECT_EQ(0, SnipRunManager::Instance()->GetRunnableCount());
    // Put the load-time runners back for whatever runs next in this process.
    SnipRunManager::Instance()->AddRunnable(&TheManipulateTextFrameRunner);
    SnipRunManager::Instance()->AddRunnable(&TheExportDocAsPDFRunner);
    EXPECT_EQ((std::vector<std::string>{"ManipulateTextFrame", "ExportDocAsPDF"}), Names());
}

}  // namespace
