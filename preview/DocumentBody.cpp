#include "preview/DocumentBody.h"

#include "common/Settings.h"
#include "preview/CoreMetaRecord.h"
#include "preview/LayoutGUID.h"
#include "preview/LayoutWalk.h"
#include "preview/TextConversion.h"
#include "preview/XMLEscaping.h"

namespace {

void AppendElement(PMString& text, const char* name, int32 value) {
    text += "<";
    text += name;
    text += ">";
    text.AppendNumber(value);
    text += "</";
    text += name;
    text += ">\n";
}

void AppendLocation(PMString& text, double x, double y, double xx, double yy) {
    text += "<Location>\n";
    AppendElement(text, "x", PointsToMillimetres(x));
    AppendElement(text, "y", PointsToMillimetres(y));
    AppendElement(text, "xx", PointsToMillimetres(xx));
    AppendElement(text, "yy", PointsToMillimetres(yy));
    text += "</Location>\n";
}

// <Name bytes="n" height="h" width="w">, then the Base64 text in a Data element.
void AppendEncoded(PMString& text, const char* name, const std::string& base64, int32 height,
                   int32 width) {
    text += "<";
    text += name;
    text += " bytes=\"";
    text.AppendNumber(static_cast<int32>(base64.size()));
    text += "\" height=\"";
    text.AppendNumber(height);
    text += "\" width=\"";
    text.AppendNumber(width);
    text += "\">\n<Data>";
    text += base64.c_str();
    text += "</Data>\n</";
    text += name;
    text += ">\n";
}

}  // namespace

PMString WriteDocumentBody(const InterfacePtr<IDocument>& document,
                           const K2Vector<EncodedPreview>& renderings,
                           const PMRect& firstSpreadBounds, const EncodedPreview& pdf) {
    PMString body;
    InspectLayoutModelRunner.InspectDocument(document);
    KAV5TOVPageItemCollector* collector = CurrentPageItemCollector;
    CollectedPage firstPage;
    if (!collector || !collector->GetPage(1, firstPage)) return body;

    const int32 width = TruncatePoints(firstPage.innerBounds.Width());
    const int32 height = TruncatePoints(firstPage.innerBounds.Height());
    if (IncludePDFFlag && !SkipPreviewFlag) {
        AppendElement(body, "DocumentWidth", width);
        AppendElement(body, "DocumentHeight", height);
        AppendEncoded(body, "PDF", pdf.text, height, width);
    }

    std::vector<PMString> jpegElements;
    jpegElements.reserve(renderings.size());
    for (const EncodedPreview& rendering : renderings) {
        PMString element;
        AppendEncoded(element, "JPEG", rendering.text, rendering.height, rendering.width);
        jpegElements.push_back(std::move(element));
    }

    const int32 spreadWidth = TruncatePoints(firstSpreadBounds.Width());
    const int32 spreadHeight = TruncatePoints(firstSpreadBounds.Height());
    body += "<Spreads Count=\"";
    body.AppendNumber(static_cast<int32>(collector->GetSpreadCount()));
    body += "\">\n";
    for (uint64 spread = 1; spread <= collector->GetSpreadCount(); ++spread) {
        body += "<Spread>\n<Size>\n";
        AppendElement(body, "x", spreadWidth);
        AppendElement(body, "y", spreadHeight);
        body += "</Size>\n<Pages Count=\"";
        body.AppendNumber(static_cast<int32>(collector->CountSpreadPages(spread)));
        body += "\">\n";
        CollectedPageNumbers pages;
        if (collector->GetSpreadPages(spread, pages)) {
            for (int64 page : pages) {
                const bool rendered = page >= 1 && static_cast<uint64>(page) <= jpegElements.size();
                body += collector->WritePageElement(
                    page, rendered ? jpegElements[static_cast<size_t>(page - 1)] : PMString());
            }
        }
        body += "</Pages>\n</Spread>\n";
    }
    body += "</Spreads>\n";
    return body;
}

PMString KAV5TOVPageItemCollector::WritePageElement(int64 pageNumber,
                                                    const PMString& jpegElement) const {
    PMString element;
    CollectedPage page;
    if (!GetPage(static_cast<int32>(pageNumber), page)) return element;
    element += "<Page ID=\"";
    element.AppendNumber(static_cast<int32>(pageNumber));
    element += "\">\n<Size>\n";
    AppendElement(element, "x", PointsToMillimetres(page.innerBounds.Right()));
    AppendElement(element, "y", PointsToMillimetres(page.innerBounds.Bottom()));
    element += "</Size>\n<Preview>\n";
    element += jpegElement;
    element += "</Preview>\n";

    int32 imageCount = 0;
    for (const CollectedImage& image : images_) imageCount += image.pageNumber == pageNumber;
    if (imageCount > 0) {
        element += "<Images Count=\"";
        element.AppendNumber(imageCount);
        element += "\">\n";
        for (const CollectedImage& image : images_) {
            if (image.pageNumber == pageNumber) element += WriteImageElement(image);
        }
        element += "</Images>\n";
    }

    if (IncludeTextFlag == 1) {
        int32 storyCount = 0;
        for (const CollectedStory& story : stories_) storyCount += story.pageNumber == pageNumber;
        if (storyCount > 0) {
            element += "<Text Count=\"";
            element.AppendNumber(storyCount);
            element += "\">\n";
            for (const CollectedStory& story : stories_) {
                if (story.pageNumber == pageNumber) element += WriteStoryElement(story);
            }
            element += "</Text>\n";
        }
    }
    element += "</Page>\n";
    return element;
}

PMString WriteImageElement(const CollectedImage& image) {
    PMString element("<Image>\n");
    element += WriteImageGUIDElement(image);
    PMString escaped;
    EscapeXMLText(image.linkName, escaped);
    element += "<Name>";
    element += escaped;
    element += "</Name>\n";
    MapNextPathFlag = 1;
    EscapeXMLText(image.linkPath, escaped);
    element += "<Path>";
    element += escaped;
    element += "</Path>\n";
    AppendLocation(element, image.x, image.y, image.xx, image.yy);
    element += "</Image>\n";
    return element;
}

PMString WriteStoryElement(const CollectedStory& story) {
    PMString escaped;
    EscapeXMLText(story.text, escaped);
    std::string utf8;
    ConvertPMStringToUTF8(escaped, utf8);
    PMString element("<Story bytes=\"");
    element.AppendNumber(static_cast<int32>(utf8.size()));
    element += "\">\n<Data>";
    element += escaped;
    element += "</Data>\n";
    AppendLocation(element, story.x, story.y, story.xx, story.yy);
    element += "</Story>\n";
    return element;
}
