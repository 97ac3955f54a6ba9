/*
 * Provides the host's export providers: a PDF provider that renders an open document of the
 * session, and a scripted provider whose answers tests choose through a ProviderScript. The PDF
 * provider matches the IDocument it is given to an open Document, checks the format name and hands
 * the file path to WriteDocumentPDF. The scripted provider records each target path, then acts as
 * its script says. The two Make functions build the bosses that carry these implementations.
 */
#include "render/ExportProviders.h"

#include <fstream>

#include "FaultInjection.h"
#include "HostException.h"
#include "IDocument.h"
#include "render/PDFWriter.h"

namespace sim {
namespace {
bool IsPDFFormat(const PMString& formatName) {
    return formatName == PMString("PDF (Print)") || formatName == PMString("PDF (Interactive)");
}
}  // namespace

const Document* PDFExportProvider::FindDocument(IDocument* document) const {
    for (const auto& open : session_.Documents()) {
        // The match is by the identity of the IDocument found on each open document's boss, so a
        // document that is not open in this session yields null and both methods refuse it.
        if (open->DocumentBoss().Find<IDocument>() == document) return open.get();
    }
    return nullptr;
}

bool16 PDFExportProvider::CanExportThisFormat(IDocument* document, IPMUnknown*,
                                              const PMString& formatName) {
    // When the fault-injection check reports this call as failing, the method answers no before it
    // looks at the document.
    if (hostsdk::HostCallFails("IExportProvider::CanExportThisFormat")) return 0;
    return FindDocument(document) && IsPDFFormat(formatName);
}

ErrorCode PDFExportProvider::ExportToFile(const IDFile& file, IDocument* document, IPMUnknown*,
                                          const PMString& formatName, int32) {
    if (hostsdk::HostCallFails("IExportProvider::ExportToFile")) return kFailure;
    const Document* open = FindDocument(document);
    if (!open || !IsPDFFormat(formatName) || file.IsEmpty()) return kFailure;
    // The span lasts to the end of the function, so the clock covers the PDF write.
    RenderingClock::Span rendering(clock_);
    return WriteDocumentPDF(*open, file.GetPath()) ? kSuccess : kFailure;
}

bool16 ScriptedExportProvider::CanExportThisFormat(IDocument*, IPMUnknown*, const PMString&) {
    // kRefuses answers no below; only kThrowsOnExport and kFailsOnExport answer yes.
    if (script_ == ProviderScript::kThrowsOnTest) throw HostException("the test failed");
    return script_ == ProviderScript::kThrowsOnExport || script_ == ProviderScript::kFailsOnExport;
}

ErrorCode ScriptedExportProvider::ExportToFile(const IDFile& file, IDocument*, IPMUnknown*,
                                               const PMString&, int32) {
    // The path is recorded before the script acts, so exports that then throw still appear in
    // Targets.
    targets_.push_back(file.GetPath());
    if (script_ == ProviderScript::kThrowsOnExport) throw HostException("the export failed");
    if (script_ == ProviderScript::kFailsOnExport) std::ofstream(file.GetPath()) << "%PDF-1.4\n";
    // Every script reports failure here, kFailsOnExport included after its partial file is
    // written.
    return kFailure;
}

BossRef MakePDFExportProvider(const Session& session, RenderingClock& clock) {
    BossRef provider(Boss::Create("PDF export provider", kPDFExportProviderBoss));
    provider->Add<PDFExportProvider>(IExportProvider::kDefaultIID, session, clock);
    return provider;
}

BossRef MakeScriptedExportProvider(ProviderScript script) {
    BossRef provider(Boss::Create("scripted export provider", kScriptedExportProviderBoss));
    // kWithoutInterface leaves a boss that has no IExportProvider at all.
    if (script != ProviderScript::kWithoutInterface) {
        provider->Add<ScriptedExportProvider>(IExportProvider::kDefaultIID, script);
    }
    return provider;
}

}  // namespace sim
