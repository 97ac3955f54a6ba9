/*
 * Builds test layouts with one single-page spread per requested size, and lists a document's page
 * UIDs by walking its page list.
 */
#include "TestPages.h"

#include "IPageList.h"

namespace testing_support {

sim::LayoutData PagesLayout(const std::vector<std::pair<double, double>>& pageSizes) {
    sim::LayoutData layout;
    layout.name = "pages.ldoc";
    for (const auto& [width, height] : pageSizes) {
        sim::SpreadData spread;
        // Each page also gets a box from the origin to its own width and height.
        spread.pages.push_back(sim::PageData{width, height, {0, 0, width, height}});
        layout.spreads.push_back(std::move(spread));
    }
    return layout;
}

std::vector<UID> PageUIDs(sim::Document& document) {
    std::vector<UID> pages;
    // Without a page list interface the loop does not run and the result is empty.
    auto* list = document.DocumentBoss().Find<IPageList>();
    for (int32 i = 0; list && i < list->GetPageCount(); ++i)
        pages.push_back(list->GetNthPageUID(i));
    return pages;
}

}  // namespace testing_support
