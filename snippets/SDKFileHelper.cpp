/*
 * Holds one file as both the host's file specification and its path text, converting through the
 * host's file utilities. Path text is converted anew on each call, and the parent path is cut at
 * the last separator of any of the three kinds.
 */
#include "snippets/SDKFileHelper.h"

#include "FileUtils.h"

namespace {
// A path may mix the separators of the host's path texts and of the file systems.
constexpr char16_t kPathSeparators[] = {u':', u'/', u'\\'};

bool IsPathSeparator(char16_t unit) {
    for (char16_t separator : kPathSeparators) {
        if (unit == separator) return true;
    }
    return false;
}
}  // namespace

SDKFileHelper::SDKFileHelper(const IDFile& file) : file_(file) { SetPathFromFile(); }

SDKFileHelper::SDKFileHelper(const PMString& path) : path_(path) {
    FileUtils::PMStringToIDFile(path_, file_);
}

void SDKFileHelper::SetPathFromFile() { path_ = FileUtils::SysFileToPMString(file_); }

PMString SDKFileHelper::GetPath() const { return FileUtils::SysFileToPMString(file_); }

PMString SDKFileHelper::GetParentPath() const {
    return TruncateAtLastSeparator(FileUtils::SysFileToPMString(file_));
}

PMString TruncateAtLastSeparator(const PMString& text) {
    PMString result(text);
    const int32 length = result.CharCount();
    int32 last = 0;
    for (int32 i = 0; i < length; ++i) {
        // Only the last separator counts; a separator at index 0 leaves last at 0, the same as
        // when there is none.
        if (IsPathSeparator(result[i])) last = i;
    }
    // Cutting length minus last units from the end keeps the text before the last separator:
    // "a/b/c" has length 5 and last 3, so 2 units go and "a/b" is left.
    result.Truncate(length - last);
    return result;
}
