#pragma once
// The host's path texts: "Volume:folder:file" names an absolute file, a text without a volume
// ("Library:Caches:file") a file under the host's own per-user folder; POSIX text is taken as is.
#include "IDFile.h"
#include "PMString.h"

namespace FileUtils {
// False when the text names no file; the file is then left empty.
HOSTSDK_API bool16 PMStringToIDFile(const PMString& path, IDFile& file);
HOSTSDK_API PMString SysFileToPMString(const IDFile& file);
}  // namespace FileUtils
