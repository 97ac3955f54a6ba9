#pragma once
// Where a run of the PDF export snippet writes: a PDF beside the document's file, named after the
// document, under a name no file has yet.
#include <cstddef>
#include <string>

#include "IDFile.h"

class IDocument;

// The file, made empty to hold the name, and removed again unless the export into it is kept.
class ReservedPDF {
public:
    // Nothing is reserved (an empty file) when the document has no file or no free name can be
    // made beside it.
    explicit ReservedPDF(IDocument* document);
    ~ReservedPDF();
    ReservedPDF(const ReservedPDF&) = delete;
    ReservedPDF& operator=(const ReservedPDF&) = delete;

    const IDFile& File() const { return file_; }
    // Whether something was written into the file since it was made.
    bool Written() const;
    void Keep() { kept_ = true; }
    // When the system refused to make the file: the file tried last and the system's reason
    // ("Permission denied"); both empty otherwise.
    const std::string& RefusedPath() const { return refusedPath_; }
    const std::string& RefusalReason() const { return refusalReason_; }

private:
    IDFile file_;
    bool kept_ = false;
    std::string refusedPath_;
    std::string refusalReason_;
};

// The file name made from a document's name: its last part without extension; the stem of the
// document's file when nothing of the name is left, and "document" without either.
std::string PDFNameStem(const std::string& documentName, const std::string& fileStem);

// The name of the numbered PDF (1: "stem.pdf", 2: "stem-2.pdf", ...) in at most longestName
// bytes: an over-long stem is cut, never inside a UTF-8 character.
std::string PDFFileName(const std::string& stem, int number, std::size_t longestName);
