// The road of one preview signal: the document from the signal, the record built when building
// is on, and the embedding, which always follows.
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
#include "preview/Responder.h"
#include "preview/TextConversion.h"
#include "snippets/SnpRunnerExportDocAsPDF.h"

void KAV5TOVResponder::BuildAndEmbedPreview(ISignalMgr* signal) {
    if (!signal) return;
    InterfacePtr<IDocumentSignalData> signalData(signal, UseDefaultIID());
    if (!signalData) return;
    const UIDRef documentRef = signalData->GetDocument();
    if (EmbedPreviewFlag != 0 && SkipPreviewFlag == 0) PrepareCoreMetaRecord(documentRef);

    // The embedding follows whatever the build did: with building off it still removes the
    // document's old record.
    IDataBase* db = documentRef.GetDataBase();
    if (!db) return;
    InterfacePtr<IDocument> document(
        static_cast<IDocument*>(db->Instantiate(documentRef.GetUID(), IDocument::kDefaultIID)));
    if (document) EmbedCoreMeta(document.get());
}

void KAV5TOVResponder::PrepareCoreMetaRecord(const UIDRef& documentRef) {
    IDataBase* db = documentRef.GetDataBase();
    if (!db) return;
    InterfacePtr<IDocument> document(
        static_cast<IDocument*>(db->Instantiate(documentRef.GetUID(), IDocument::kDefaultIID)));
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

    PMString header = MakeRecordHeader(PMString());
    PMString content = WriteDocumentInfo(document.get());
    content += WriteDocumentBody(document, renderings, firstSpreadBounds, pdf);
    PMString footer = MakeRecordFooter();
    header.SetEncoding(0);
    content.SetEncoding(0);
    footer.SetEncoding(0);
    std::string header8, content8, footer8;
    ConvertPMStringToUTF8(header, header8);
    ConvertPMStringToUTF8(content, content8);
    ConvertPMStringToUTF8(footer, footer8);
    const uint64 contentBytes = header8.size() + content8.size() + footer8.size();
    if (contentBytes > INT32_MAX) return false;  // beyond what the header's count can state

    PMString count;
    count.AppendNumber(ComputeRecordByteCount(static_cast<int32>(contentBytes)));
    header8.clear();
    ConvertPMStringToUTF8(MakeRecordHeader(count), header8);
    recordText.reserve(header8.size() + content8.size() + footer8.size());
    recordText += header8;
    recordText += content8;
    recordText += footer8;
    return true;
}
