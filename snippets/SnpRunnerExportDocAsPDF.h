#pragma once
// The PDF export sample snippet; its export also gives the preview record its PDF.
#include "SnpRunnable.h"
#include "common/EncodedPreview.h"

class IDocument;

class _SnpRunnerExportDocAsPDF : public SnpRunnable {
public:
    _SnpRunnerExportDocAsPDF();
    ~_SnpRunnerExportDocAsPDF() override;

    // Whether a document is open.
    bool16 CanRun(IPMUnknown* runContext) override;
    // Exports the open document the user picks as "PDF (Print)" to a new PDF beside its file:
    // 0 when it was exported, 1 when the export failed, 2 when nothing was exported.
    ErrorCode Run(IPMUnknown* runContext) override;
    bool16 IsAvailable() override;
    ErrorCode SetupContext(IPMUnknown* runContext) override;
    int32 GetContextRequirement() override;

    // The document as a Base64 PDF (sizes 0); empty text when the PDF is off or failed.
    EncodedPreview GetPDFPreviewBase64(IDocument* document);
};

// The runner the snippet-runner panel finds in the registry, made at load.
extern _SnpRunnerExportDocAsPDF TheExportDocAsPDFRunner;
