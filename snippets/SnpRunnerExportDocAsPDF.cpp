/*
 * Runs the PDF-export sample snippet. It asks the user which open document to export and writes
 * that document as "PDF (Print)" to the file a ReservedPDF reserves for it. CanRun and Run both
 * reach the document list through the execution-context session and its application. Run returns
 * kNothingExported whenever it stops before the export is tried, and kFailure when the provider
 * reports success but the target was not written. Keep is called on the reservation only after a
 * successful, written export.
 */
#include "snippets/SnpRunnerExportDocAsPDF.h"

#include <vector>

#include "IApplication.h"
#include "IDocument.h"
#include "ISession.h"
#include "ISnipRunParameterUtilities.h"
#include "InterfacePtr.h"
#include "K2Vector.h"
#include "SnipRunLog.h"
#include "UtilsBoss.h"
#include "snippets/PDFExport.h"
#include "snippets/PDFExportTarget.h"
#include "snippets/SDKFileHelper.h"
#include "snippets/SnippetLocale.h"

namespace {

constexpr int32 kExportDocAsPDFContextRequirement = 7;
// Kept apart from kFailure so a caller can tell a cancelled or impossible run from an export that
// was tried and failed.
constexpr ErrorCode kNothingExported = 2;
constexpr const char* kPrintPDFFormat = "PDF (Print)";

// The application's list of open documents, or null.
InterfacePtr<IDocumentList> QueryOpenDocuments() {
    // Any link in session, application and document list may be missing; a missing one yields a
    // null list, not an error.
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IPMUnknown> application(session ? session->QueryApplication() : nullptr);
    InterfacePtr<IApplication> app(application, UseDefaultIID());
    return InterfacePtr<IDocumentList>(app ? app->QueryDocumentList() : nullptr);
}

}  // namespace

_SnpRunnerExportDocAsPDF::_SnpRunnerExportDocAsPDF() : SnpRunnable("ExportDocAsPDF") {
    fDescription = "Exports a document to PDF";
    fPreconditions = "At least one document must be open";
    fCategories = "sdk_snippet, sdk_architecture";
}

_SnpRunnerExportDocAsPDF::~_SnpRunnerExportDocAsPDF() = default;

bool16 _SnpRunnerExportDocAsPDF::CanRun(IPMUnknown*) {
    // Run repeats this lookup step by step, so a document closed between CanRun and Run is still
    // caught there.
    InterfacePtr<IDocumentList> documents = QueryOpenDocuments();
    return documents && documents->GetDocCount(0) > 0;
}

ErrorCode _SnpRunnerExportDocAsPDF::Run(IPMUnknown*) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IPMUnknown> application(session ? session->QueryApplication() : nullptr);
    // Without an application nothing was tried, so the code is kNothingExported rather than
    // kFailure.
    if (!application) return kNothingExported;
    InterfacePtr<IApplication> app(application, UseDefaultIID());
    InterfacePtr<IDocumentList> list(app ? app->QueryDocumentList() : nullptr);
    // A missing list counts as zero documents and takes the no-document branch below.
    const int32 count = list ? list->GetDocCount(0) : 0;
    if (count <= 0) {
        LogSnippetMessage(
            "There is no document open. You must first open a document before running this "
            "snippet.");
        return kNothingExported;
    }
    InterfacePtr<ISnipRunParameterUtilities> ask(
        UtilsBoss::QueryUtils<ISnipRunParameterUtilities>());
    if (!ask) return kNothingExported;
    // The choices and the documents they name stay in step: a document without an object is
    // left out of both.
    K2Vector<PMString> names;
    std::vector<InterfacePtr<IDocument>> documents;
    // Skipping a null document in both vectors keeps choice indices aligned; with documents A,
    // null, B the list is A, B and choice 1 picks B.
    for (int32 i = 0; i < count; ++i) {
        IDocument* document = list->GetNthDoc(i);
        if (!document) continue;
        names.push_back(document->GetName());
        documents.push_back(InterfacePtr<IDocument>::Share(document));
    }
    const int32 choice =
        ask->GetChoice(PMString("Which document do you want to export?", 0), names, 0);
    // Cancel is checked after GetChoice, so the returned index is ignored when the dialog was
    // dismissed.
    if (ask->WasDialogCancelled()) return kNothingExported;
    // A choice that names no document leaves the export without one, which it refuses.
    IDocument* chosen = choice >= 0 && static_cast<size_t>(choice) < documents.size()
                            ? documents[static_cast<size_t>(choice)].get()
                            : nullptr;
    ReservedPDF target(chosen);
    // The export stops at its preconditions without a file; the log says what the system said.
    if (!target.RefusedPath().empty()) {
        LogSnippetMessage("Cannot create \"%s\": %s.", target.RefusedPath().c_str(),
                          target.RefusalReason().c_str());
    }
    ErrorCode code = ExportDocumentToPDF(chosen, target.File(), PMString(kPrintPDFFormat, 0));
    // A provider that reports success yet wrote nothing has not exported either.
    if (code == kSuccess && !target.Written()) code = kFailure;
    // Only a written, successful export reaches Keep; every other outcome leaves the reservation
    // unkept.
    if (code == kSuccess) target.Keep();
    // Built from the same file the export used, so the success line prints that file's platform
    // path.
    const SDKFileHelper file(target.File());
    if (code != kSuccess) {
        LogSnippetMessage("ExportDocAsPDF failed!");
    } else {
        LogSnippetMessage("Successfully exported document to \"%s\".",
                          file.GetPath().GetPlatformString(-1).c_str());
    }
    return code;
}

// Availability rests only on the locale check shared by the sample snippets.
bool16 _SnpRunnerExportDocAsPDF::IsAvailable() { return SampleSnippetsAvailableInLocale(); }

ErrorCode _SnpRunnerExportDocAsPDF::SetupContext(IPMUnknown*) { return kSuccess; }

int32 _SnpRunnerExportDocAsPDF::GetContextRequirement() {
    return kExportDocAsPDFContextRequirement;
}
