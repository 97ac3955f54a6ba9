#include "TestPages.h"

#include "FaultInjection.h"
#include "IPageList.h"

namespace testing_support {
namespace {

constexpr ClassID kTestPageBoss = 0x4FF;

class TestPageList final : public sim::HostImpl<IPageList> {
public:
    TestPageList(sim::Boss& boss, std::vector<UID> pages)
        : HostImpl(boss), pages_(std::move(pages)) {}
    int32 GetPageCount() override {
        if (hostsdk::HostCallFails("IPageList::GetPageCount"))
            return 0;
        return static_cast<int32>(pages_.size());
    }
    UID GetNthPageUID(int32 index) override {
        if (hostsdk::HostCallFails("IPageList::GetNthPageUID"))
            return kInvalidUID;
        return index >= 0 && static_cast<size_t>(index) < pages_.size() ? pages_[index]
                                                                        : kInvalidUID;
    }
    int32 GetPageIndex(UID page, int32) override {
        for (size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i] == page)
                return static_cast<int32>(i);
        }
        return -1;
    }
    const std::vector<UID>& Pages() const { return pages_; }

private:
    std::vector<UID> pages_;
};

}  // namespace

sim::LayoutData PagesLayout(const std::vector<std::pair<double, double>>& pageSizes) {
    sim::LayoutData layout;
    layout.name = "pages.indd";
    for (const auto& [width, height] : pageSizes) {
        sim::SpreadData spread;
        spread.pages.push_back(sim::PageData{width, height, {0, 0, width, height}});
        layout.spreads.push_back(std::move(spread));
    }
    return layout;
}

std::vector<UID> GivePageList(sim::Document& document) {
    std::vector<UID> pages;
    if (auto* existing = document.DocumentBoss().Find<IPageList>()) {
        for (int32 i = 0; i < existing->GetPageCount(); ++i)
            pages.push_back(existing->GetNthPageUID(i));
        return pages;
    }
    for (const sim::SpreadData& spread : document.Layout().spreads) {
        for (size_t i = 0; i < spread.pages.size(); ++i) {
            pages.push_back(document.GetDataBase().NewObject("page", kTestPageBoss).GetUID());
        }
    }
    document.DocumentBoss().Add<TestPageList>(IPageList::kDefaultIID, pages);
    return pages;
}

}  // namespace testing_support
