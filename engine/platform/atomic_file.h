#pragma once
// Whole-file replacement that never leaves a half-written file behind: the bytes go to a temporary
// file beside the target, are flushed to the disk, and only then renamed over the target. A crash or
// a failed write before the rename leaves the old file as it was. A target that is a symbolic link
// is replaced through the link (the temporary file lies beside the link's target, and the link stays
// a link), and an existing target keeps its permissions.
#include <cstddef>
#include <string>

namespace KOR {

// Writes the bytes to a temporary file beside path and renames it over path in one step, through a
// symbolic link and keeping the target's permissions. Only a regular file (or a new one) at a full
// path is replaced: anything else there (a device, a FIFO, a folder) is refused. True when path now
// holds exactly the bytes; otherwise nothing is left behind and reason (when given) says what
// failed, with the system's words.
bool fPlatformWriteFileAtomic(const std::string& path, const void* bytes, size_t size, std::string* reason = nullptr);

// Moves an existing file to a name that no file has yet: path + suffix, or path + suffix + "-2",
// "-3" ... The name used, or empty when the file could not be moved or is not a regular file.
std::string fPlatformMoveAside(const std::string& path, const std::string& suffix);

}  // namespace KOR
