#pragma once
// The host's export services (service 0x16303): the PDF export, and providers that tests script.
#include <string>
#include <vector>

#include "Boss.h"
#include "IExportProvider.h"
#include "Session.h"
#include "StandInIDs.h"
#include "render/RenderingClock.h"

namespace sim {

// Exports "PDF (Print)" and "PDF (Interactive)" of an open document.
class PDFExportProvider final : public HostImpl<IExportProvider> {
public:
    PDFExportProvider(Boss& boss, const Session& session, RenderingClock& clock)
        : HostImpl(boss), session_(session), clock_(clock) {}
    bool16 CanExportThisFormat(IDocument* document, IPMUnknown* selection,
                               const PMString& formatName) override;
    ErrorCode ExportToFile(const IDFile& file, IDocument* document, IPMUnknown* selection,
                           const PMString& formatName, int32 uiFlags) override;

private:
    const Document* FindDocument(IDocument* document) const;
    const Session& session_;
    RenderingClock& clock_;
};

enum class ProviderScript {
    kRefuses,           // cannot export anything
    kThrowsOnTest,      // its can-export test throws
    kThrowsOnExport,    // says it can, then its export throws
    kFailsOnExport,     // says it can, then writes the start of a PDF and reports a failure
    kWithoutInterface,  // a provider object without the export-provider interface
};

class ScriptedExportProvider final : public HostImpl<IExportProvider> {
public:
    ScriptedExportProvider(Boss& boss, ProviderScript script) : HostImpl(boss), script_(script) {}
    bool16 CanExportThisFormat(IDocument*, IPMUnknown*, const PMString&) override;
    ErrorCode ExportToFile(const IDFile&, IDocument*, IPMUnknown*, const PMString&, int32) override;
    // The files it was asked to export to, in turn.
    const std::vector<std::string>& Targets() const { return targets_; }

private:
    ProviderScript script_;
    std::vector<std::string> targets_;
};

BossRef MakePDFExportProvider(const Session& session, RenderingClock& clock);
BossRef MakeScriptedExportProvider(ProviderScript script);

}  // namespace sim
