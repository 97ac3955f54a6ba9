#pragma once
#include <string>

#include "HostTypes.h"

// The host's file specification: a POSIX path, empty for none.
class HOSTSDK_API IDFile {
public:
    IDFile() = default;
    explicit IDFile(std::string path) : path_(std::move(path)) {}
    const std::string& GetPath() const { return path_; }
    bool IsEmpty() const { return path_.empty(); }
    bool operator==(const IDFile& other) const { return path_ == other.path_; }

private:
    std::string path_;
};
