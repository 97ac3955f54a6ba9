/*
 * Reserves the PDF file a run of the export writes into, beside the document's saved file. The
 * constructor builds a stem from the document's name, then tries numbered names and creates each
 * with an exclusive create until one is new. The destructor removes the file unless Keep was
 * called, and Written tells whether anything was put into it.
 */
#include "snippets/PDFExportTarget.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "IDocument.h"

namespace {
// How many numbered names are tried before giving up.
constexpr int kMostNames = 1000;

// Creates the file only when no file of that name exists; the error when it cannot, 0 when made.
int CreateNew(const std::filesystem::path& path) {
    // O_EXCL makes the create fail with EEXIST when a file of that name already exists, so
    // checking for the name and taking it happen in one step.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) return errno;
    close(file);
    return 0;
}

// The longest file name the folder's file system takes, in bytes.
std::size_t LongestName(const std::filesystem::path& folder) {
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when it cannot tell; the compile-time NAME_MAX is used then.
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// Continuation bytes of a UTF-8 character have the form 10xxxxxx.
bool IsUTF8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string PDFNameStem(const std::string& documentName, const std::string& fileStem) {
    // The name comes from the document: only its last part may name the file.
    std::string stem = std::filesystem::path(documentName).filename().stem().string();
    if (stem.empty() || stem == "." || stem == "..") stem = fileStem;
    for (char& c : stem) {
        // Control characters below 0x20 become '_'; other bytes, including UTF-8 ones, are kept.
        if (static_cast<unsigned char>(c) < 0x20) c = '_';
    }
    return stem.empty() ? "document" : stem;
}

std::string PDFFileName(const std::string& stem, int number, std::size_t longestName) {
    // The first name has no number: stem "Report" gives "Report.pdf", and number 3 gives
    // "Report-3.pdf".
    const std::string ending = (number == 1 ? "" : "-" + std::to_string(number)) + ".pdf";
    const std::size_t room = longestName > ending.size() ? longestName - ending.size() : 0;
    std::size_t end = std::min(stem.size(), room);
    while (end > 0 && end < stem.size() && IsUTF8Continuation(stem[end])) --end;
    return stem.substr(0, end) + ending;
}

ReservedPDF::ReservedPDF(IDocument* document) {
    const IDFile file = document ? document->GetFile() : IDFile();
    if (file.IsEmpty()) return;
    const std::filesystem::path saved(file.GetPath());
    const std::string stem =
        PDFNameStem(document->GetName().GetUTF8String(), saved.stem().string());
    const std::size_t longest = LongestName(saved.parent_path());
    for (int n = 1; n <= kMostNames; ++n) {
        const std::filesystem::path candidate = saved.parent_path() / PDFFileName(stem, n, longest);
        const int error = CreateNew(candidate);
        if (error == 0) {
            file_ = IDFile(candidate.string());
            return;
        }
        // Only an existing name makes the loop try the next number; any other error, or the last
        // try, records the refusal and leaves the file empty.
        if (error != EEXIST || n == kMostNames) {
            refusedPath_ = candidate.string();
            refusalReason_ = std::strerror(error);
            return;
        }
    }
}

bool ReservedPDF::Written() const {
    std::error_code error;
    // An empty file counts as not written, as does a size that cannot be read.
    return !file_.IsEmpty() && std::filesystem::file_size(file_.GetPath(), error) > 0 && !error;
}

ReservedPDF::~ReservedPDF() {
    if (!kept_ && !file_.IsEmpty()) std::remove(file_.GetPath().c_str());
}
