#include "IDocument.h"
#include "IDocumentSignalData.h"
#include "ISignalMgr.h"
#include "InterfacePtr.h"
#include "preview/Responder.h"

void KAV5TOVResponder::BuildAndEmbedPreview(ISignalMgr* signal) {
    if (!signal)
        return;
    InterfacePtr<IDocumentSignalData> signalData(signal, UseDefaultIID());
    if (!signalData)
        return;
    const UIDRef documentRef = signalData->GetDocument();

    // The embedding follows whatever the build did: with building off it still removes the
    // document's old record.
    IDataBase* db = documentRef.GetDataBase();
    if (!db)
        return;
    InterfacePtr<IDocument> document(
        static_cast<IDocument*>(db->Instantiate(documentRef.GetUID(), IDocument::kDefaultIID)));
    if (document)
        EmbedCoreMeta(document.get());
}
