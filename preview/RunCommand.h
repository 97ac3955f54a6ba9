#pragma once
// Runs a program found through the search path, without a shell, and collects its standard
// output in one process-wide buffer.
#include <chrono>
#include <string>
#include <vector>

#include "HostTypes.h"

inline constexpr size_t kCommandOutputBufferSize = 2097152;

// Holds the output of the last command, up to its first zero byte; made when the library loads.
extern char* const CommandOutputBuffer;

// How long a command may run before it is killed and counted as having printed nothing: the
// plug-in keeps kCommandTimeLimit; tests of programs that never end shorten it.
inline constexpr std::chrono::milliseconds kCommandTimeLimit{5000};
extern std::chrono::milliseconds CommandTimeLimit;

// Gives the output text (at most kCommandOutputBufferSize - 1 bytes; the rest is read and
// dropped) and sets length to the bytes it holds. A program that cannot be started, or that has
// not ended within the time limit, gives the empty text and length 0.
const char* RunCommand(const char* program, const std::vector<std::string>& arguments,
                       uint64& length, std::chrono::milliseconds timeLimit = CommandTimeLimit);
