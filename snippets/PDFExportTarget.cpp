#include "snippets/PDFExportTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "IDocument.h"

namespace {
// How many numbered names are tried before giving up.
constexpr int kMostNames = 1000;

// Creates the file only when no file of that name exists; false when one does or it cannot be
// made.
bool CreateNew(const std::filesystem::path& path, bool& taken) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    taken = file < 0 && errno == EEXIST;
    if (file < 0) return false;
    close(file);
    return true;
}
}  // namespace

std::string PDFNameStem(const std::string& documentName, const std::string& fileStem) {
    // The name comes from the document: only its last part may name the file.
    std::string stem = std::filesystem::path(documentName).filename().stem().string();
    if (stem.empty() || stem == "." || stem == "..") stem = fileStem;
    for (char& c : stem) {
        if (static_cast<unsigned char>(c) < 0x20) c = '_';
    }
    return stem.empty() ? "document" : stem;
}

ReservedPDF::ReservedPDF(IDocument* document) {
    const IDFile file = document ? document->GetFile() : IDFile();
    if (file.IsEmpty()) return;
    const std::filesystem::path saved(file.GetPath());
    const std::string stem =
        PDFNameStem(document->GetName().GetUTF8String(), saved.stem().string());
    for (int n = 1; n <= kMostNames; ++n) {
        const std::string name = n == 1 ? stem : stem + "-" + std::to_string(n);
        const std::filesystem::path candidate = saved.parent_path() / (name + ".pdf");
        bool taken = false;
        if (CreateNew(candidate, taken)) {
            file_ = IDFile(candidate.string());
            return;
        }
        if (!taken) return;
    }
}

bool ReservedPDF::Written() const {
    std::error_code error;
    return !file_.IsEmpty() && std::filesystem::file_size(file_.GetPath(), error) > 0 && !error;
}

ReservedPDF::~ReservedPDF() {
    if (!kept_ && !file_.IsEmpty()) std::remove(file_.GetPath().c_str());
}
