/*
 * Walks the document's layout model and fills CurrentPageItemCollector with its pages, text frames
 * and linked images. InspectDocument reports spreads before stories: the spread walk records each
 * page with its spread number and bounds, and every later frame or image is kept only when it lies
 * on a page already recorded, measured from that page's top-left corner. Each node met goes
 * through ReportLayoutNode, which tries it as a page, then as a text frame, then as an image.
 * Spreads and their children come first, then master spreads, then the items owned by each story's
 * text.
 */
#include "LayoutWalk.h"

#include "IGeometry.h"
#include "ILayoutUtilities.h"
#include "ILinkManager.h"
#include "IMasterSpreadList.h"
#include "IMultiColumnItem.h"
#include "IOwnedItemStrand.h"
#include "IPageList.h"
#include "ISpreadList.h"
#include "IStoryList.h"
#include "ITextModel.h"
#include "ITransform.h"
#include "ObjectIdentity.h"
#include "UtilsBoss.h"
#include "preview/PageItemCollector.h"
#include "snippets/FrameText.h"

_SnpRunnerInspectLayoutModel InspectLayoutModelRunner;

namespace {

// Class IDs compared with GetClass to pick out pages and multi-column items.
constexpr ClassID kPageClass = 0x50f;
constexpr ClassID kMultiColumnItemClass = 0x263;

// The page list of the document that holds the node.
InterfacePtr<IPageList> QueryPageListOf(IPMUnknown* node) {
    // The document is found as the root object of the node's database.
    IDataBase* db = GetDataBase(node);
    if (!db) return InterfacePtr<IPageList>();
    const UID root = db->GetRootUID();
    if (root == kInvalidUID) return InterfacePtr<IPageList>();
    InterfacePtr<IDocument> document(db, root, UseDefaultIID());
    if (!document) return InterfacePtr<IPageList>();
    return InterfacePtr<IPageList>(document, UseDefaultIID());
}

// The number of the page that owns the node, 0 when none does.
int64 OwningPageNumber(IPMUnknown* node) {
    InterfacePtr<IPageList> pageList = QueryPageListOf(node);
    if (!pageList) return 0;
    InterfacePtr<IHierarchy> hierarchy(node, UseDefaultIID());
    if (!hierarchy) return 0;
    InterfacePtr<IOwningPageUtils> owningPage(
        static_cast<IOwningPageUtils*>(UtilsBoss::QueryUtils(IOwningPageUtils::kDefaultIID)));
    if (!owningPage) return 0;
    const UID page = owningPage->GetOwningPageUID(hierarchy.get(), 0);
    // Page numbers are index + 1, so an index of -1 gives 0, which callers treat as no page.
    return static_cast<int64>(pageList->GetPageIndex(page, 1)) + 1;
}

PMMatrix InnerToPasteboard(IPMUnknown* node) {
    InterfacePtr<ITransform> transform(node, UseDefaultIID());
    return transform ? transform->InnerToPasteboardMatrix() : PMMatrix();
}

// The node's pasteboard box relative to the page's top-left corner; false without geometry.
bool BoundsOnPage(IPMUnknown* node, const CollectedPage& page, double (&bounds)[4]) {
    InterfacePtr<IGeometry> geometry(node, UseDefaultIID());
    if (!geometry) return false;
    // The box is in pasteboard coordinates; e.g. a page at left 612 and an item box at 650 give x
    // = 38.
    const PMRect box = geometry->GetBoundingBox(InnerToPasteboard(node));
    const double left = page.pasteboardBounds.Left();
    const double top = page.pasteboardBounds.Top();
    bounds[0] = box.Left() - left;
    bounds[1] = box.Top() - top;
    bounds[2] = box.Right() - left;
    bounds[3] = box.Bottom() - top;
    return true;
}

// The number of the recorded page the item lies on and its bounds relative to that page; false
// for an item on no recorded page or without geometry.
bool PlaceOnItsPage(IPMUnknown* node, int64& pageNumber, double (&bounds)[4]) {
    pageNumber = OwningPageNumber(node);
    CollectedPage page;
    // The page must already be recorded, which is why pages are reported in the spread walk before
    // the stories.
    if (pageNumber < 1 ||
        !CurrentPageItemCollector->GetPage(static_cast<int32>(pageNumber), page)) {
        return false;
    }
    return BoundsOnPage(node, page, bounds);
}

void ReportPage(IPMUnknown* node) {
    // Only nodes with IPageCandidate, of the page class and found in the page list, are recorded.
    if (!InterfacePtr<IPageCandidate>(node, UseDefaultIID())) return;
    InterfacePtr<IPageList> pageList = QueryPageListOf(node);
    if (!pageList || GetClass(node) != kPageClass) return;
    const int32 index = pageList->GetPageIndex(GetUID(node), 1);
    if (index < 0) return;
    const int64 pageNumber = static_cast<int64>(index) + 1;
    CollectedPage page;
    // The transform may be missing; the pasteboard bounds then use the default matrix.
    page.transform = InterfacePtr<ITransform>(node, UseDefaultIID());
    page.geometry = InterfacePtr<IGeometry>(node, UseDefaultIID());
    if (!page.geometry) return;
    // Pasteboard bounds place the page's items; the inner bounds, under the identity matrix, give
    // the page size.
    page.pasteboardBounds = page.geometry->GetBoundingBox(
        page.transform ? page.transform->InnerToPasteboardMatrix() : PMMatrix());
    page.database = GetDataBase(node);
    page.innerBounds = page.geometry->GetBoundingBox(PMMatrix(1, 0, 0, 1, 0, 0));
    // The spread number is whatever the spread loop last set.
    page.spreadNumber = CurrentPageItemCollector->GetCurrentSpread();
    page.pageNumber = pageNumber;
    CollectedPage held;
    // A page number seen again keeps its first record.
    if (!CurrentPageItemCollector->GetPage(static_cast<int32>(pageNumber), held)) {
        CurrentPageItemCollector->AddPage(pageNumber, page);
    }
}

// Gives a story or image record its page and its bounds on that page.
template <class Record>
void PutOnPage(Record& record, int64 pageNumber, const double (&bounds)[4]) {
    record.pageNumber = pageNumber;
    record.x = bounds[0];
    record.y = bounds[1];
    record.xx = bounds[2];
    record.yy = bounds[3];
}

// False when the frame's story was not recorded: such a frame goes no further.
bool ReportTextFrame(IPMUnknown* node) {
    InterfacePtr<IMultiColumnItem> multiColumnItem(node, UseDefaultIID());
    SnpManipulateTextFrame frame;
    // The text is taken before placement; a frame on no recorded page is dropped and ends the
    // node's handling in ReportLayoutNode.
    const PMString text(frame.GetTextInFrame(multiColumnItem.get()));
    int64 pageNumber;
    double bounds[4];
    if (!PlaceOnItsPage(node, pageNumber, bounds)) return false;
    CollectedStory story;
    story.text = text;
    PutOnPage(story, pageNumber, bounds);
    CurrentPageItemCollector->AddStory(story);
    return true;
}

void ReportImage(IPMUnknown* node) {
    // The links of the document that holds the node, whichever document is in front.
    IDataBase* db = GetDataBase(node);
    if (!db) return;
    InterfacePtr<ILinkManager> linkManager(db, db->GetRootUID(), UseDefaultIID());
    if (!linkManager) return;
    K2Vector<UID> links;
    // Only the node's first link is used; a node without links is no image.
    if (!linkManager->GetObjectLinks(GetUID(node), links) || links.empty()) return;
    InterfacePtr<ILink> link(GetDataBase(linkManager.get()), links.front(), UseDefaultIID());
    if (!link) return;
    InterfacePtr<ILinkResource> resource(linkManager->QueryResourceByUID(link->GetResource()));
    if (!resource) return;
    const PMString name(resource->GetNameText(0));
    const PMString path(resource->GetPathText(0));
    int64 pageNumber;
    double bounds[4];
    if (!PlaceOnItsPage(node, pageNumber, bounds)) return;
    CollectedImage image;
    image.linkName = name;
    image.linkPath = path;
    PutOnPage(image, pageNumber, bounds);
    CurrentPageItemCollector->AddImage(image);
}

}  // namespace

int32 _SnpRunnerInspectLayoutModel::InspectDocument(const InterfacePtr<IDocument>& document) {
    // Spreads first, so every page is recorded before ReportStories places frames and images; the
    // result is always 0.
    const UIDRef documentRef = GetUIDRef(document.get());
    SnpInspectLayoutModel inspector;
    inspector.ReportSpreads(documentRef);
    inspector.ReportStories(documentRef);
    return 0;
}

void SnpInspectLayoutModel::ReportSpreads(const UIDRef& documentRef) {
    IDataBase* db = documentRef.GetDataBase();
    InterfacePtr<IDocument> document(db, documentRef.GetUID(), UseDefaultIID());
    if (!document) return;
    ReportLayoutNode(document.get());
    InterfacePtr<ISpreadList> spreadList(document, UseDefaultIID());
    const int32 spreadCount = spreadList ? spreadList->GetSpreadCount() : 0;
    // A negative count is stored as 0.
    CurrentPageItemCollector->SetSpreadCount(
        static_cast<uint64>(spreadCount < 0 ? 0 : spreadCount));
    for (int32 i = 0; i < spreadCount; ++i) {
        InterfacePtr<IHierarchy> spread(db, spreadList->GetNthSpreadUID(i), UseDefaultIID());
        // Set before the null check, so a missing spread still advances the number later pages
        // take.
        CurrentPageItemCollector->SetCurrentSpread(static_cast<uint64>(i) + 1);
        if (!spread) continue;
        // VisitHierarchy does not report the node it starts from, so the spread is reported here.
        ReportLayoutNode(spread.get());
        VisitHierarchy(spread.get(), ReportLayoutNodeCallback);
    }
    // Master spreads come after, with the current spread still set to the last one.
    InterfacePtr<IMasterSpreadList> masterList(document, UseDefaultIID());
    const int32 masterCount = masterList ? masterList->GetMasterSpreadCount() : 0;
    for (int32 j = 0; j < masterCount; ++j) {
        InterfacePtr<IMasterSpread> master(db, masterList->GetNthMasterSpreadUID(j),
                                           UseDefaultIID());
        if (!master) continue;
        ReportLayoutNode(master.get());
        InterfacePtr<IHierarchy> hierarchy(master, UseDefaultIID());
        if (hierarchy) VisitHierarchy(hierarchy.get(), ReportLayoutNodeCallback);
    }
}

void SnpInspectLayoutModel::ReportStories(const UIDRef& documentRef) {
    IDataBase* db = documentRef.GetDataBase();
    InterfacePtr<IDocument> document(db, documentRef.GetUID(), UseDefaultIID());
    if (!document) return;
    ReportLayoutNode(document.get());
    InterfacePtr<IStoryList> storyList(document, UseDefaultIID());
    const int32 storyCount = storyList ? storyList->GetStoryCount() : 0;
    for (int32 i = 0; i < storyCount; ++i) {
        ReportStory(storyList->GetNthStoryRef(i), ReportLayoutNodeCallback);
    }
}

void SnpInspectLayoutModel::ReportStory(const UIDRef& storyRef, LayoutNodeVisitor visitor) {
    IDataBase* db = storyRef.GetDataBase();
    if (!db) return;
    InterfacePtr<ITextModel> model(db, storyRef.GetUID(), UseDefaultIID());
    if (!model) return;
    ReportLayoutNode(model.get());
    InterfacePtr<IOwnedItemStrand> strand(static_cast<IOwnedItemStrand*>(
        model->QueryStrand(kOwnedItemStrandID, IOwnedItemStrand::kDefaultIID)));
    if (!strand) return;
    OwnedItemDataList items;
    // Collects the items owned anywhere in the story's text, from 0 to its full length.
    strand->CollectOwnedItems(0, model->TotalLength(), items);
    for (const OwnedItemData& entry : items) {
        InterfacePtr<IOwnedItem> owned(db, entry.uid, UseDefaultIID());
        if (!owned) continue;
        InterfacePtr<IHierarchy> hierarchy(owned, UseDefaultIID());
        if (!hierarchy) continue;
        // Each owned item, then its descendants, go through the walk.
        ReportLayoutNode(hierarchy.get());
        VisitHierarchy(hierarchy.get(), visitor);
    }
}

void SnpInspectLayoutModel::VisitHierarchy(IHierarchy* node, LayoutNodeVisitor visitor) {
    // Depth first: each child is visited, then its own children, before the next sibling.
    const int32 childCount = node->GetChildCount();
    for (int32 k = 0; k < childCount; ++k) {
        InterfacePtr<IHierarchy> child(node->QueryChild(k));
        if (!child) continue;
        visitor(child.get());
        VisitHierarchy(child.get(), visitor);
    }
}

void ReportLayoutNode(IPMUnknown* node) {
    if (!node) return;
    ReportPage(node);
    // A text frame whose story was not recorded ends here; a recorded frame and any other node go
    // on to the image check.
    if (GetClass(node) == kMultiColumnItemClass && !ReportTextFrame(node)) return;
    ReportImage(node);
}

// Adapts ReportLayoutNode to the visitor form that VisitHierarchy and ReportStory call.
void ReportLayoutNodeCallback(IPMUnknown* node) { ReportLayoutNode(node); }
