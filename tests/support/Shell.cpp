/*
 * Runs a command line through /bin/sh and collects what it prints. RunShell makes a close-on-exec
 * pipe and passes its write end to StartShell, which spawns the shell with standard output and
 * standard error both duplicated onto that end, every signal unblocked and SIGXFSZ at its default
 * action. RunShell then closes its own write end, reads the pipe until end of file and waits for
 * the shell. A failure to make the pipe, to spawn or to wait gives status -1, keeping whatever
 * output was already read.
 */
#include "Shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "files/FileDescriptor.h"

// Passed to posix_spawn so the shell inherits this process's environment unchanged.
extern char** environ;

namespace testing_support {
namespace {

// The shell, its standard output and standard error into the pipe's end; its process ID, or -1.
pid_t StartShell(const std::string& command, int output) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    // The empty mask leaves no signal blocked in the shell; the second set holds SIGXFSZ alone, so
    // only that signal is reset to its default action and other ignored signals stay as inherited.
    sigset_t unblocked, defaulted;
    sigemptyset(&unblocked);
    sigemptyset(&defaulted);
    sigaddset(&defaulted, SIGXFSZ);
    const char* const arguments[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t shell = -1;
    // The two flags make posix_spawn apply the mask and the default set; without them both sets
    // would be ignored. A failure at any step skips the spawn.
    const bool prepared =
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO) == 0 &&
        posix_spawnattr_setsigmask(&attributes, &unblocked) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &defaulted) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    const bool started = prepared && posix_spawn(&shell, "/bin/sh", &actions, &attributes,
                                                 const_cast<char* const*>(arguments), environ) == 0;
    // Both objects are destroyed on every path once initialized, whether or not the shell started.
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started ? shell : -1;
}

}  // namespace

CommandResult RunShell(const std::string& command) {
    int ends[2];
    // O_CLOEXEC keeps both ends out of any other program this process starts; the copies made by
    // dup2 onto descriptors 1 and 2 do not carry the flag, so the shell keeps them.
    if (::pipe2(ends, O_CLOEXEC) != 0) return {-1, ""};
    sim::FileDescriptor reading(ends[0]);
    sim::FileDescriptor writing(ends[1]);
    const pid_t shell = StartShell(command, writing.Get());
    // This process's write end must be closed before reading: while it is open, read never reports
    // end of file, even after the shell exits.
    writing.Close();
    if (shell < 0) return {-1, ""};
    std::string output;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = ::read(reading.Get(), buffer.data(), buffer.size());
        // An interrupted read is retried; 0 means every writer has closed the pipe, and any other
        // error ends reading with the output gathered so far.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        output.append(buffer.data(), static_cast<size_t>(count));
    }
    int status = 0;
    // Retried on EINTR so an interrupting signal does not lose the exit status.
    while (::waitpid(shell, &status, 0) < 0) {
        if (errno != EINTR) return {-1, output};
    }
    // A shell killed by a signal did not exit normally and reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace testing_support
