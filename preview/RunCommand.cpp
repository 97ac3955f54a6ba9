/*
 * Runs a program without a shell, with its standard output on a pipe read into one shared buffer.
 * StartProgram spawns the child into its own process group, ReadOutput drains the pipe, and
 * WaitForEnd reaps the child. Reading and waiting share one deadline, so the time limit covers
 * both. A late program's whole group is killed and its output dropped. Each call overwrites the
 * text left by the one before.
 */
#include "RunCommand.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

#include "K2Memory.h"

extern char** environ;

namespace {
char* MakeCommandOutputBuffer() {
    char* buffer = static_cast<char*>(K2Memory::Allocate(kCommandOutputBufferSize));
    // Freed at exit; until then the buffer lives for the whole process.
    std::atexit([] { K2Memory::Free(CommandOutputBuffer); });
    return buffer;
}

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped for poll: a past deadline gives 0, so poll returns at once, and a far one still fits
    // an int.
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

// The child leads its own process group, so killing the group also ends what it started.
pid_t StartProgram(const char* program, const std::vector<std::string>& arguments, int output) {
    std::vector<char*> argv;
    // The program name also serves as argv[0]; the casts only satisfy the signature, since nothing
    // is written.
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    // The pipe's write end becomes the child's standard output, and dup2 leaves that copy open
    // across exec even though the pipe was made close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own process ID its group ID, which KillAndReap signals as -child.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

// Reads until the end of the output or the deadline; false when the deadline came first.
bool ReadOutput(int input, Clock::time_point deadline, uint64& length) {
    char overflow[1024];
    for (;;) {
        pollfd ready{input, POLLIN, 0};
        const int polled = ::poll(&ready, 1, MillisecondsUntil(deadline));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) return false;
        // Any other poll error ends reading as if the output were complete.
        if (polled < 0) return true;
        // The last byte stays zero so the text always ends inside the buffer.
        const uint64 room = kCommandOutputBufferSize - 1 - length;
        // Once the buffer is full, reads go to the overflow array and are dropped, so the pipe
        // keeps draining. Example: with length 2097140, room is 11, so at most 11 bytes go into
        // the buffer.
        char* target = room > 0 ? CommandOutputBuffer + length : overflow;
        const size_t chunk = room > 0 && room < sizeof overflow ? room : sizeof overflow;
        const ssize_t count = ::read(input, target, chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return true;
        if (room > 0) length += static_cast<uint64>(count);
    }
}

bool WaitForEnd(pid_t child, Clock::time_point deadline) {
    for (;;) {
        const pid_t result = ::waitpid(child, nullptr, WNOHANG);
        // An error other than EINTR also counts as ended, so the loop cannot spin until the
        // deadline on it.
        if (result == child || (result < 0 && errno != EINTR)) return true;
        if (Clock::now() >= deadline) return false;
        // waitpid does not block here, so the child is checked every 5 ms until the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void KillAndReap(pid_t child) {
    ::kill(-child, SIGKILL);
    // Blocks until the killed child is reaped, retrying only when a signal interrupts the wait.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}
}  // namespace

char* const CommandOutputBuffer = MakeCommandOutputBuffer();
std::chrono::milliseconds CommandTimeLimit = kCommandTimeLimit;

const char* RunCommand(const char* program, const std::vector<std::string>& arguments,
                       uint64& length, std::chrono::milliseconds timeLimit) {
    length = 0;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return "";
    // The parent's write end is closed right after the spawn, whether or not it worked. Reading
    // sees the end of output only when every copy of that end is closed.
    const pid_t child = StartProgram(program, arguments, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return "";
    }

    // Zeroing the whole buffer makes the text end with a zero byte wherever reading stops.
    std::memset(CommandOutputBuffer, 0, kCommandOutputBufferSize);
    const Clock::time_point deadline = Clock::now() + timeLimit;
    // Waiting starts only after the output has ended, and both steps use the same deadline.
    const bool ended = ReadOutput(pipeEnds[0], deadline, length) && WaitForEnd(child, deadline);
    ::close(pipeEnds[0]);
    if (!ended) {
        KillAndReap(child);
        length = 0;
        // The partial output is cut, so the caller gets the empty text.
        CommandOutputBuffer[0] = '\0';
    }
    return CommandOutputBuffer;
}
