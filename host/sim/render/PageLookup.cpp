#include "render/PageLookup.h"

#include "IPageList.h"

namespace sim {

std::optional<PageLocation> PageAtIndex(const Document& document, int32 index) {
    if (index < 0) return std::nullopt;
    int32 remaining = index;
    for (const SpreadData& spread : document.Layout().spreads) {
        double left = 0;
        for (const PageData& page : spread.pages) {
            if (remaining-- == 0) return PageLocation{&document, &spread, &page, left};
            left += page.width;
        }
    }
    return std::nullopt;
}

std::optional<PageLocation> LocatePage(const Session& session, const UIDRef& page) {
    if (!page.GetDataBase() || page.GetUID() == kInvalidUID) return std::nullopt;
    for (const auto& document : session.Documents()) {
        if (&document->GetDataBase() != page.GetDataBase()) continue;
        auto* pages = document->DocumentBoss().Find<IPageList>();
        if (!pages) return std::nullopt;
        return PageAtIndex(*document, pages->GetPageIndex(page.GetUID(), 0));
    }
    return std::nullopt;
}

}  // namespace sim
