#pragma once
// Where a run of the PDF export snippet writes: a PDF beside the document's file, named after the
// document, under a name no file has yet.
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

private:
    IDFile file_;
    bool kept_ = false;
};

// The file name made from a document's name: its last part without extension; the stem of the
// document's file when nothing of the name is left, and "document" without either.
std::string PDFNameStem(const std::string& documentName, const std::string& fileStem);
