/*
 * Writes a file the user named by first asking stat what lies at the path. It then either builds a
 * complete temporary copy beside the target and renames it over it, or writes straight into an
 * existing pipe or character device. Every failure goes through Failed, which puts the path and
 * reason in error and returns false, so each branch of WriteOutputFile ends in one bool.
 * TemporaryName and FileDescriptor tie cleanup to scope, so an early return closes the descriptor
 * and unlinks an unfinished temporary file.
 */
#include "files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/FileDescriptor.h"

namespace sim {
namespace {

// 0 or errno.
int WriteAll(int descriptor, std::string_view content) {
    // A short write drops only the bytes written and loops for the rest; EINTR retries the same
    // call, and any other error stops at once with that errno.
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The process's umask, read without changing it (umask() would, for every thread).
mode_t CurrentUmask() {
    // Falls back to 022 when /proc cannot be read or has no Umask line; the value is parsed in
    // base 8, so "0027" gives 027.
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "Umask:") {
            std::string octal;
            status >> octal;
            return static_cast<mode_t>(std::strtoul(octal.c_str(), nullptr, 8));
        }
    }
    return 022;
}

// A temporary file's name, removed unless the file was renamed into place.
class TemporaryName {
public:
    explicit TemporaryName(std::string name) : name_(std::move(name)) {}
    // An empty name marks a committed file, so the destructor unlinks only a temporary that never
    // reached its target.
    ~TemporaryName() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    const std::string& Get() const { return name_; }
    void Committed() { name_.clear(); }

private:
    std::string name_;
};

bool Failed(const std::string& path, const std::string& reason, std::string& error) {
    error = "cannot write " + path + ": " + reason;
    return false;
}

bool WriteStraight(const std::string& path, std::string_view content, std::string& error) {
    // Opened without O_CREAT, so if the pipe or device has vanished since stat, open fails instead
    // of creating a regular file.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) return Failed(path, std::strerror(errno), error);
    struct stat status {};
    // Became a regular file since it was looked at: writing into it would leave half a file.
    if (::fstat(file.Get(), &status) != 0 || S_ISREG(status.st_mode)) {
        return Failed(path, "it changed while it was opened", error);
    }
    int failure = WriteAll(file.Get(), content);
    // The close error is kept only when the write succeeded, so the first failure is the one
    // reported.
    if (const int closed = file.Close(); failure == 0) failure = closed;
    if (failure != 0) return Failed(path, std::strerror(failure), error);
    return true;
}

bool ReplaceWhole(const std::string& path, mode_t mode, std::string_view content,
                  std::string& error) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The temporary lies in the target's own folder, so the later rename stays within one
    // filesystem; for "out/a.txt" the pattern is "out/.a.txt.XXXXXX".
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!file.IsOpen()) return Failed(path, std::strerror(errno), error);
    TemporaryName temporary(pattern);
    // Each later step runs only while failure is still 0, so the first error stops the chain and
    // is the one reported.
    int failure = ::fchmod(file.Get(), mode) == 0 ? 0 : errno;
    if (failure == 0) failure = WriteAll(file.Get(), content);
    // fsync runs before the rename, so the content is on disk before it replaces the old file.
    if (failure == 0 && ::fsync(file.Get()) != 0) failure = errno;
    if (const int closed = file.Close(); failure == 0) failure = closed;
    // On any failure temporary stays uncommitted and its destructor removes the half-made file,
    // leaving the target untouched.
    if (failure == 0 && ::rename(temporary.Get().c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) return Failed(path, std::strerror(failure), error);
    temporary.Committed();
    return true;
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view content, std::string& error) {
    if (path.empty()) return Failed("\"\"", "no file named", error);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return Failed(path, std::strerror(errno), error);
        // A new file gets 0666 less the umask; umask 022 gives 0644.
        return ReplaceWhole(path, 0666 & ~CurrentUmask(), content, error);
    }
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (S_ISREG(status.st_mode)) return ReplaceWhole(path, status.st_mode & 07777, content, error);
    if (S_ISDIR(status.st_mode)) return Failed(path, "it is a folder", error);
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
        return WriteStraight(path, content, error);
    }
    return Failed(path, "it is neither a regular file, a pipe nor a character device", error);
}

}  // namespace sim
