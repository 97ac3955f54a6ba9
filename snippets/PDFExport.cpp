/*
 * Exports a document as PDF by trying each PDF export service the session's registry lists, in
 * order, until one writes the file. For each provider the PDF preferences are set through a
 * command before that provider is asked, so every attempt runs with the same settings. Every
 * failure is shown in an alert; the result is 0 on the first successful export and 1 otherwise.
 */
#include "snippets/PDFExport.h"

#include "CmdUtils.h"
#include "HostIDs.h"
#include "IDocument.h"
#include "IExportProvider.h"
#include "IPDFExportPrefs.h"
#include "ISelectionUtils.h"
#include "IServiceRegistry.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "common/Alert.h"
#include "common/RenderResolution.h"
#include "common/Settings.h"
#include "snippets/SDKFileHelper.h"

namespace {

void SendPDFExportSettings(IPDFExportPrefs& prefs) {
    // One resolution, from the render-resolution setting, is used for every image, thumbnail and
    // downsampling value, so downsampling begins at the same resolution it reduces to.
    const int32 resolution = static_cast<int32>(UsableRenderResolution(PDFResolution));
    prefs.SetPageRangeMode(1);
    prefs.SetCompatibilityLevel(14);
    prefs.SetTaggedPDF(0);
    prefs.SetColorImageResolution(resolution);
    prefs.SetGrayImageResolution(resolution);
    prefs.SetMonoImageResolution(resolution);
    prefs.SetThumbnailResolution(resolution);
    prefs.SetColorImageCompression(4);
    prefs.SetGrayImageCompression(4);
    prefs.SetMonoImageCompression(4);
    prefs.SetColorDownsampleResolution(resolution);
    prefs.SetColorDownsampleThreshold(resolution);
    prefs.SetGrayDownsampleResolution(resolution);
    prefs.SetGrayDownsampleThreshold(resolution);
    prefs.SetMonoDownsampleResolution(resolution);
    prefs.SetMonoDownsampleThreshold(resolution);
    prefs.SetCropImagesToFrames(1);
}

}  // namespace

int32 ExportDocumentToPDF(IDocument* document, const IDFile& file, const PMString& formatName) {
    SDKFileHelper target(file);
    if (!document || target.GetPath().IsEmpty()) {
        ShowAlert(kPDFExportPreconditionsNotMet);
        return 1;
    }
    InterfacePtr<ISelectionUtils> selectionUtils(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
    // The selection can be null when there is no selection utility or nothing is selected; the
    // providers receive it unchanged.
    InterfacePtr<IPMUnknown> selection(selectionUtils ? selectionUtils->QueryActiveSelection()
                                                      : nullptr);
    InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    // A missing registry counts as zero providers and ends the export with the same alert as an
    // empty list.
    const int32 count = registry ? registry->GetServiceProviderCount(kPDFExportProviderService) : 0;
    if (count == 0) {
        ShowAlert("the export providers if not found");
        return 1;
    }
    for (int32 i = 0; i < count; ++i) {
        InterfacePtr<IPMUnknown> provider(
            registry->QueryNthServiceProvider(kPDFExportProviderService, i));
        InterfacePtr<IExportProvider> exporter(provider, UseDefaultIID());
        // A command that cannot be made or carries no preferences stops the whole export, even if
        // later providers remain.
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetPDFExportPrefsCmdBoss));
        if (!command) {
            ShowAlert("Failed to get setPDFExportPrefsCmd");
            return 1;
        }
        InterfacePtr<IPDFExportPrefs> prefs(command, UseDefaultIID());
        if (!prefs) {
            ShowAlert("Failed to get IPDFExportPrefs/pdfExportPrefs");
            return 1;
        }
        SendPDFExportSettings(*prefs);
        CmdUtils::ProcessCommand(command.get());
        // The preferences command has already run for a provider that is not an exporter; it is
        // then skipped.
        if (!exporter) continue;
        try {
            // A provider that declines the format is passed over without an alert, and the loop
            // moves on to the next provider.
            if (exporter->CanExportThisFormat(document, selection.get(), formatName)) {
                if (exporter->ExportToFile(file, document, selection.get(), formatName, 0) ==
                    kSuccess) {
                    return 0;
                }
                // A provider that could not write the file failed as one that threw.
                ShowAlert("failed to export the document to the pdf");
            }
        } catch (...) {
            ShowAlert("failed to export the document to the pdf");
        }
    }
    // Reached when every provider declined, failed or threw.
    return 1;
}
