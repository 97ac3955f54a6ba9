#include "preview/PDFRendering.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "CAlert.h"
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
#include "common/Settings.h"
#include "preview/Base64.h"
#include "preview/RenderResolution.h"
#include "preview/SDKFileHelper.h"
#include "snippets/SnpRunnerExportDocAsPDF.h"

namespace {

constexpr const char* kTemporaryFolder = "Library:Caches:";
constexpr const char* kTemporaryFileName = "KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf";
constexpr const char* kPrintPDFFormat = "PDF (Print)";
constexpr const char* kPreconditionsNotMet = "One or more preconditions are not met - exiting";

void ShowAlert(const char* message) {
    PMString text(message, 0);
    text.SetTranslatable(0);
    PMString ok("OK", 0);
    ok.SetTranslatable(0);
    CAlert::ModalAlert(text, ok, kNullString, kNullString, 1, 1);
}

// The host's path text made into a POSIX path: the volume goes, every ':' becomes '/'.
std::string PosixPathOf(const SDKFileHelper& file) {
    std::string path = file.GetPath().GetUTF8String();
    const std::size_t volumeEnd = path.find(':');
    if (volumeEnd != std::string::npos) path.erase(0, volumeEnd);
    for (char& c : path) {
        if (c == ':') c = '/';
    }
    return path;
}

void SendPDFExportSettings(IPDFExportPrefs& prefs) {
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

struct FreeBlock {
    void operator()(uint8* block) const { std::free(block); }
};

}  // namespace

EncodedPreview _SnpRunnerExportDocAsPDF::GetPDFPreviewBase64(IDocument* document) {
    EncodedPreview result;
    if (!IncludePDFFlag) return result;
    PMString path(kTemporaryFolder, 0);
    path.Append(kTemporaryFileName);
    SDKFileHelper temporaryFile(path);
    const std::string posixPath = PosixPathOf(temporaryFile);
    int32 exportResult = 1;
    if (posixPath.empty()) {
        // Without a path the file could be neither read back nor removed, so the export is
        // refused as one whose target has no path text.
        ShowAlert(kPreconditionsNotMet);
    } else {
        // A file an earlier run left behind must not pass for this run's export.
        std::remove(posixPath.c_str());
        exportResult =
            ExportDocumentToPDF(document, temporaryFile.GetIDFile(), PMString(kPrintPDFFormat, 0));
    }
    if (exportResult == 1) ShowAlert("failed to export the document to the pdf");
    uint8* bytes = nullptr;
    const uint32 count = ReadAndRemoveFile(&bytes, posixPath);
    std::unique_ptr<uint8, FreeBlock> block(bytes);
    if (!bytes || count == 0) ShowAlert("bytearray is empty or null");
    EncodeBase64(bytes, count, result.text);
    if (result.text.empty()) ShowAlert("base64 bytearray is empty");
    return result;
}

int32 ExportDocumentToPDF(IDocument* document, const IDFile& file, const PMString& formatName) {
    SDKFileHelper target(file);
    if (!document || target.GetPath().IsEmpty()) {
        ShowAlert(kPreconditionsNotMet);
        return 1;
    }
    InterfacePtr<ISelectionUtils> selectionUtils(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
    InterfacePtr<IPMUnknown> selection(selectionUtils ? selectionUtils->QueryActiveSelection()
                                                      : nullptr);
    InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    const int32 count = registry ? registry->GetServiceProviderCount(kPDFExportProviderService) : 0;
    if (count == 0) {
        ShowAlert("the export providers if not found");
        return 1;
    }
    for (int32 i = 0; i < count; ++i) {
        InterfacePtr<IPMUnknown> provider(
            registry->QueryNthServiceProvider(kPDFExportProviderService, i));
        InterfacePtr<IExportProvider> exporter(provider, UseDefaultIID());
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
        if (!exporter) continue;
        try {
            if (exporter->CanExportThisFormat(document, selection.get(), formatName)) {
                exporter->ExportToFile(file, document, selection.get(), formatName, 0);
                return 0;
            }
        } catch (...) {
            ShowAlert("failed to export the document to the pdf");
        }
    }
    return 1;
}

uint32 ReadAndRemoveFile(uint8** buffer, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ShowAlert("failed to open the generated pdf-file");
        return 0;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    if (size <= 0) {
        ShowAlert("failed to read the generated pdf-file: file size is 0");
        std::fclose(file);
        std::remove(path.c_str());
        return 0;
    }
    std::rewind(file);
    // A file a 32-bit count cannot hold is treated as one there is no memory for.
    void* block = static_cast<unsigned long>(size) <= std::numeric_limits<uint32>::max()
                      ? std::malloc(static_cast<std::size_t>(size))
                      : nullptr;
    *buffer = static_cast<uint8*>(block);
    if (!block) {
        ShowAlert("failed to read the generated pdf-file: memory error");
        std::fclose(file);
        std::remove(path.c_str());
        return 0;
    }
    const std::size_t read = std::fread(block, 1, static_cast<std::size_t>(size), file);
    if (read < static_cast<std::size_t>(size)) ShowAlert("failed to read the generated pdf-file");
    std::fclose(file);
    std::remove(path.c_str());
    return static_cast<uint32>(read);
}
