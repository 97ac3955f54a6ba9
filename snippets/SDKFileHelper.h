#pragma once
// One file, as the host's file specification and as path text.
#include "IDFile.h"
#include "K2Memory.h"
#include "PMString.h"

class SDKFileHelper : public K2Allocated {
public:
    explicit SDKFileHelper(const IDFile& file);
    // The host makes the file from the text; whatever it leaves is this helper's file.
    explicit SDKFileHelper(const PMString& path);
    virtual ~SDKFileHelper() = default;

    // The host's path text for the file, converted anew on every call.
    PMString GetPath() const;
    IDFile GetIDFile() const { return file_; }
    // The folder that holds the file, without a separator at its end.
    PMString GetParentPath() const;

private:
    void SetPathFromFile();

    PMString path_;
    IDFile file_;
};

// The text before its last ':', '/' or '\'; empty when it has none or only a first one.
PMString TruncateAtLastSeparator(const PMString& text);
