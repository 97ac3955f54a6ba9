#pragma once
// Writing a file the user named, whole or not at all.
#include <string>
#include <string_view>

namespace sim {

// A new name or a regular file gets a fresh temporary file beside it (made exclusively, never
// through a link) that is renamed over it once it is complete, so no half-written file is ever
// left; a regular file keeps its permissions, a new one gets those the umask allows. A target
// that exists and is not a regular file (a FIFO, a terminal, /dev/stdout) is written straight;
// a folder or any other kind of file is refused. False with the reason in error when it cannot.
bool WriteOutputFile(const std::string& path, std::string_view content, std::string& error);

}  // namespace sim
