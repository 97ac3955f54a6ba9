#include "preview/PDFRendering.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "IDocument.h"
#include "common/Alert.h"
#include "common/Settings.h"
#include "preview/Base64.h"
#include "preview/TemporaryPDFFile.h"
#include "snippets/PDFExport.h"
#include "snippets/SDKFileHelper.h"
#include "snippets/SnpRunnerExportDocAsPDF.h"

namespace {

constexpr const char* kTemporaryFolder = "Library:Caches:";
constexpr const char* kTemporaryFileName = "KRZ_PREVIEW_PDF_TEMPORARY_FILE.pdf";
// Every export writes a file of its own: this stem, a unique part, ".pdf".
constexpr const char* kTemporaryFileStem = "KRZ_PREVIEW_PDF_TEMPORARY_FILE";
constexpr const char* kPrintPDFFormat = "PDF (Print)";

// The host's path text made into a POSIX path: the volume goes, every ':' becomes '/'.
std::string PosixPathOf(const PMString& pathText) {
    std::string path = pathText.GetUTF8String();
    const std::size_t volumeEnd = path.find(':');
    if (volumeEnd != std::string::npos) path.erase(0, volumeEnd);
    for (char& c : path) {
        if (c == ':') c = '/';
    }
    return path;
}

struct FreeBlock {
    void operator()(uint8* block) const { std::free(block); }
};

}  // namespace

EncodedPreview _SnpRunnerExportDocAsPDF::GetPDFPreviewBase64(IDocument* document) {
    EncodedPreview result;
    if (!IncludePDFFlag) return result;
    PMString cacheName(kTemporaryFolder, 0);
    cacheName.Append(kTemporaryFileName);
    const TemporaryPDFFile temporary(PosixPathOf(SDKFileHelper(cacheName).GetParentPath()),
                                     kTemporaryFileStem);
    int32 exportResult = 1;
    if (temporary.Path().empty()) {
        // Without a file of its own the export could be neither read back nor removed, so it is
        // refused as one whose target has no path text.
        ShowAlert(kPDFExportPreconditionsNotMet);
    } else {
        const SDKFileHelper target(PMString(temporary.Path().c_str()));
        exportResult =
            ExportDocumentToPDF(document, target.GetIDFile(), PMString(kPrintPDFFormat, 0));
    }
    uint8* bytes = nullptr;
    uint32 count = 0;
    if (exportResult == 0) {
        count = ReadAndRemoveFile(&bytes, temporary.Path());
    } else {
        // What a failed export left is no PDF, whole or not.
        ShowAlert("failed to export the document to the pdf");
    }
    std::unique_ptr<uint8, FreeBlock> block(bytes);
    if (!bytes || count == 0) ShowAlert("bytearray is empty or null");
    EncodeBase64(bytes, count, result.text);
    if (result.text.empty()) ShowAlert("base64 bytearray is empty");
    return result;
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
