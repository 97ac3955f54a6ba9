/*
 * Turns a page index or a page reference into a PageLocation that points at the page's spread and
 * page data in its document's layout.
 */
#include "render/PageLookup.h"

#include "IPageList.h"
#include "layout/LayoutModel.h"

namespace sim {

std::optional<PageLocation> PageAtIndex(const Document& document, int32 index) {
    const LayoutModel& model = document.Model();
    // Negative or too-large indexes yield nothing.
    if (index < 0 || static_cast<size_t>(index) >= model.Pages().size()) return std::nullopt;
    const LayoutModel::PagePlace& place = model.PlaceOfPage(static_cast<size_t>(index));
    const SpreadData& spread = document.Layout().spreads[place.spread];
    return PageLocation{&document, &spread, &spread.pages[place.page], place.left};
}

std::optional<PageLocation> LocatePage(const Session& session, const UIDRef& page) {
    if (!page.GetDataBase() || page.GetUID() == kInvalidUID) return std::nullopt;
    for (const auto& document : session.Documents()) {
        // The first open document that shares the reference's database decides the answer, and if
        // that document has no page list there is no page.
        if (&document->GetDataBase() != page.GetDataBase()) continue;
        auto* pages = document->DocumentBoss().Find<IPageList>();
        if (!pages) return std::nullopt;
        // PageAtIndex rejects any index from the page list that lies outside the document's pages.
        return PageAtIndex(*document, pages->GetPageIndex(page.GetUID(), 0));
    }
    return std::nullopt;
}

}  // namespace sim
