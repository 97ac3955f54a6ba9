// The road of one preview signal: the document from the signal, the record built when building
// is on, and the embedding, which always follows.
#include <optional>
#include <string>

#include "IDocument.h"
#include "IDocumentSignalData.h"
#include "ILayoutUtilities.h"
#include "ISignalMgr.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "UtilsBoss.h"
#include "common/ChangeBracket.h"
#include "common/Settings.h"
#include "preview/CoreMetaRecord.h"
#include "preview/DocumentBody.h"
#include "preview/PageJPEGRenderings.h"
#include "preview/RecordPart.h"
#include "preview/Responder.h"
#include "snippets/SnpRunnerExportDocAsPDF.h"

void KAV5TOVResponder::BuildAndEmbedPreview(ISignalMgr* signal) {
    if (!signal) return;
    InterfacePtr<IDocumentSignalData> signalData(signal, UseDefaultIID());
    if (!signalData) return;
    const UIDRef documentRef = signalData->GetDocument();
    if (EmbedPreviewFlag != 0 && SkipPreviewFlag == 0) PrepareCoreMetaRecord(documentRef);

    // The embedding follows whatever the build did: with building off it still removes the
    // document's old record.
    InterfacePtr<IDocument> document(documentRef, UseDefaultIID());
    if (document) EmbedCoreMeta(document.get());
}

void KAV5TOVResponder::PrepareCoreMetaRecord(const UIDRef& documentRef) {
    InterfacePtr<IDocument> document(documentRef, UseDefaultIID());
    if (!document) return;
    RecordText.clear();
    // Closed whatever the begin reported and whatever the build does.
    ChangeBracket change(::GetDataBase(document.get()));
    BuildCoreMetaRecord(documentRef, document, RecordText);
}

bool KAV5TOVResponder::BuildCoreMetaRecord(const UIDRef& documentRef,
                                           const InterfacePtr<IDocument>& document,
                                           std::string& recordText) {
    if (!document) return false;
    InterfacePtr<ISpreadList> spreads(document, UseDefaultIID());
    if (!spreads || spreads->GetSpreadCount() < 1) return false;
    const UIDRef firstSpread(documentRef.GetDataBase(), spreads->GetNthSpreadUID(0));
    spreads.reset();
    InterfacePtr<ISpreadBoundsUtils> boundsUtility(
        static_cast<ISpreadBoundsUtils*>(UtilsBoss::QueryUtils(ISpreadBoundsUtils::kDefaultIID)));
    if (!boundsUtility) return false;
    const PMRect firstSpreadBounds =
        boundsUtility->GetSpreadBounds(firstSpread, TransformRecord{}, 0);
    boundsUtility.reset();

    CreatePagesPreview pages;
    const K2Vector<EncodedPreview>& renderings =
        pages.CreateJPEGPreviews(document.get(), documentRef);
    _SnpRunnerExportDocAsPDF pdfRunner;
    const EncodedPreview pdf = pdfRunner.GetPDFPreviewBase64(document.get());

    // The one begin whose report counts: a database that reports a problem gets no record.
    ChangeBracket change(::GetDataBase(document.get()));
    if (change.BeginResult() != 0) return false;

    const std::string info = WriteDocumentInfo(document.get());
    const RecordPart body = WriteDocumentBody(document, renderings, firstSpreadBounds, pdf);
    const std::string footer = MakeRecordFooter();
    const std::optional<int32> count = ComputeRecordByteCount(
        MakeRecordHeader("").size() + info.size() + body.Size() + footer.size());
    if (!count) return false;  // beyond what the header's count can state

    // The record is put together once, in UTF-8, at its final size.
    const std::string header = MakeRecordHeader(std::to_string(*count));
    recordText.reserve(header.size() + info.size() + body.Size() + footer.size());
    recordText += header;
    recordText += info;
    body.AppendTo(recordText);
    recordText += footer;
    return true;
}
