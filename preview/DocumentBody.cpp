/*
 * Writes the record's document body from the pages, spreads, images and stories the layout walk
 * puts into the current collector, together with the Base64 PDF and the per-page JPEG renderings.
 * WriteDocumentBody runs the walk, then writes the optional PDF block and one Spread element per
 * spread, each holding its Page elements. WritePageElement adds a page's size, its JPEG preview
 * and its Image and Story elements. Base64 texts go in through AppendRendering. A LayoutGUIDMemo
 * lives for the whole call, so images linked to one file share one read.
 */
#include "preview/DocumentBody.h"

#include "common/Settings.h"
#include "preview/CoreMetaRecord.h"
#include "preview/LayoutGUIDMemo.h"
#include "preview/LayoutWalk.h"
#include "preview/XMLEscaping.h"

namespace {

// Writes <name>value</name> and a line feed; e.g. x and 25 give <x>25</x>.
void AppendElement(std::string& text, const char* name, int32 value) {
    text += "<";
    text += name;
    text += ">";
    AppendNumber(text, value);
    text += "</";
    text += name;
    text += ">\n";
}

// The four bounds arrive in points and are written in whole millimetres.
void AppendLocation(std::string& text, double x, double y, double xx, double yy) {
    text += "<Location>\n";
    AppendElement(text, "x", PointsToMillimetres(x));
    AppendElement(text, "y", PointsToMillimetres(y));
    AppendElement(text, "xx", PointsToMillimetres(xx));
    AppendElement(text, "yy", PointsToMillimetres(yy));
    text += "</Location>\n";
}

// <Name bytes="n" height="h" width="w">, then the Base64 text in a Data element.
void AppendEncoded(RecordPart& part, const char* name, const std::string& base64, int32 height,
                   int32 width) {
    std::string& text = part.Text();
    text += "<";
    text += name;
    text += " bytes=\"";
    // bytes counts the Base64 letters, not the decoded bytes.
    AppendNumber(text, static_cast<int32>(base64.size()));
    text += "\" height=\"";
    AppendNumber(text, height);
    text += "\" width=\"";
    AppendNumber(text, width);
    text += "\">\n<Data>";
    part.AppendRendering(base64);
    text += "</Data>\n</";
    text += name;
    text += ">\n";
}

}  // namespace

RecordPart WriteDocumentBody(const InterfacePtr<IDocument>& document,
                             const K2Vector<EncodedPreview>& renderings,
                             const PMRect& firstSpreadBounds, const EncodedPreview& pdf) {
    RecordPart body;
    // Made before the walk and kept to the end, so every Image element written below shares its
    // GUID lines.
    const LayoutGUIDMemo guidsOfThisBuild;
    InspectLayoutModelRunner.InspectDocument(document);
    KAV5TOVPageItemCollector* collector = CurrentPageItemCollector;
    CollectedPage firstPage;
    // Without page 1 nothing is written, not even the Spreads element.
    if (!collector || !collector->GetPage(1, firstPage)) return body;

    // The document size is page 1's inner bounds in whole points, not millimetres.
    const int32 width = TruncatePoints(firstPage.innerBounds.Width());
    const int32 height = TruncatePoints(firstPage.innerBounds.Height());
    if (IncludePDFFlag && !SkipPreviewFlag) {
        AppendElement(body.Text(), "DocumentWidth", width);
        AppendElement(body.Text(), "DocumentHeight", height);
        AppendEncoded(body, "PDF", pdf.text, height, width);
    }

    // Rendering i becomes the JPEG element of page i + 1.
    std::vector<RecordPart> jpegElements(renderings.size());
    for (size_t i = 0; i < renderings.size(); ++i) {
        const EncodedPreview& rendering = renderings[i];
        AppendEncoded(jpegElements[i], "JPEG", rendering.text, rendering.height, rendering.width);
    }

    // Every spread's Size is the first spread's bounds.
    const int32 spreadWidth = TruncatePoints(firstSpreadBounds.Width());
    const int32 spreadHeight = TruncatePoints(firstSpreadBounds.Height());
    const RecordPart noRendering;
    std::string& text = body.Text();
    text += "<Spreads Count=\"";
    AppendNumber(text, static_cast<int32>(collector->GetSpreadCount()));
    text += "\">\n";
    for (uint64 spread = 1; spread <= collector->GetSpreadCount(); ++spread) {
        text += "<Spread>\n<Size>\n";
        AppendElement(text, "x", spreadWidth);
        AppendElement(text, "y", spreadHeight);
        text += "</Size>\n<Pages Count=\"";
        // The count comes from CountSpreadPages, so it can differ from the Page elements written
        // when GetSpreadPages fails.
        AppendNumber(text, static_cast<int32>(collector->CountSpreadPages(spread)));
        text += "\">\n";
        CollectedPageNumbers pages;
        if (collector->GetSpreadPages(spread, pages)) {
            for (int64 page : pages) {
                // Page numbers start at 1; a page with no rendering at index page - 1 gets the
                // empty part, so its Preview is empty.
                const bool rendered = page >= 1 && static_cast<uint64>(page) <= jpegElements.size();
                body += collector->WritePageElement(
                    page, rendered ? jpegElements[static_cast<size_t>(page - 1)] : noRendering);
            }
        }
        text += "</Pages>\n</Spread>\n";
    }
    text += "</Spreads>\n";
    return body;
}

RecordPart KAV5TOVPageItemCollector::WritePageElement(int64 pageNumber,
                                                      const RecordPart& jpegElement) const {
    RecordPart element;
    CollectedPage page;
    // A page the collector does not hold gives an empty part, so the spread lists nothing for it.
    if (!GetPage(static_cast<int32>(pageNumber), page)) return element;
    element += "<Page ID=\"";
    AppendNumber(element.Text(), static_cast<int32>(pageNumber));
    element += "\">\n<Size>\n";
    // The size is the inner bounds' right and bottom edges in millimetres.
    AppendElement(element.Text(), "x", PointsToMillimetres(page.innerBounds.Right()));
    AppendElement(element.Text(), "y", PointsToMillimetres(page.innerBounds.Bottom()));
    element += "</Size>\n<Preview>\n";
    element += jpegElement;
    element += "</Preview>\n";

    std::string& text = element.Text();
    const auto images = pageImages_.find(pageNumber);
    if (images != pageImages_.end()) {
        text += "<Images Count=\"";
        AppendNumber(text, static_cast<int32>(images->second.size()));
        text += "\">\n";
        // The collector's per-page lists hold indices into images_ and stories_.
        for (size_t image : images->second) text += WriteImageElement(images_[image]);
        text += "</Images>\n";
    }

    const auto stories = pageStories_.find(pageNumber);
    // Stories are written only when IncludeTextFlag is exactly 1 and the page has some.
    if (IncludeTextFlag == 1 && stories != pageStories_.end()) {
        text += "<Text Count=\"";
        AppendNumber(text, static_cast<int32>(stories->second.size()));
        text += "\">\n";
        for (size_t story : stories->second) text += WriteStoryElement(stories_[story]);
        text += "</Text>\n";
    }
    text += "</Page>\n";
    return element;
}

std::string WriteImageElement(const CollectedImage& image) {
    std::string element = "<Image>\n";
    // The GUID line comes first, taken from the memo's cache while one lives.
    AppendLayoutGUIDLine(image, element);
    element += "<Name>";
    AppendEscapedXMLText(image.linkName, element);
    element += "</Name>\n";
    MapNextPathFlag = 1;
    element += "<Path>";
    AppendEscapedXMLText(image.linkPath, element);
    element += "</Path>\n";
    AppendLocation(element, image.x, image.y, image.xx, image.yy);
    element += "</Image>\n";
    return element;
}

std::string WriteStoryElement(const CollectedStory& story) {
    // Escaped first, so bytes states the length of the text actually written inside Data.
    std::string escaped;
    AppendEscapedXMLText(story.text, escaped);
    std::string element = "<Story bytes=\"";
    AppendNumber(element, static_cast<int32>(escaped.size()));
    element += "\">\n<Data>";
    element += escaped;
    element += "</Data>\n";
    AppendLocation(element, story.x, story.y, story.xx, story.yy);
    element += "</Story>\n";
    return element;
}
