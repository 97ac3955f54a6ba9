#pragma once
// The file one PDF export of the preview writes into: made new for it alone, so that exports
// running at once never share one, and removed when it goes, whatever happened in between.
#include <string>

class TemporaryPDFFile {
public:
    // Makes "<folder>/<stem>-XXXXXX.pdf" under a name no file had; no file (an empty path) when
    // the folder is not an absolute path or the file cannot be made there.
    TemporaryPDFFile(const std::string& folder, const std::string& stem);
    // Removes the file unless it is gone already.
    ~TemporaryPDFFile();
    TemporaryPDFFile(const TemporaryPDFFile&) = delete;
    TemporaryPDFFile& operator=(const TemporaryPDFFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
