#pragma once
// Whole-file replacement that never leaves a half-written file behind: the bytes go to a temporary
// file beside the target, are flushed to the disk, and only then renamed over the target. A crash or
// a failed write before the rename leaves the old file as it was.
#include <cstddef>
#include <string>

namespace KOR {

// The temporary file a replacement of path writes first (same folder, so the rename stays atomic).
std::string fTempPathFor(const std::string& path);

// Writes the bytes to fTempPathFor(path) and flushes them to the disk; the target is not touched.
// True on success; a failure removes the partial temporary file.
bool fPlatformWriteTemp(const std::string& path, const void* bytes, size_t size);
// Renames fTempPathFor(path) over path in one step. True on success.
bool fPlatformCommitTemp(const std::string& path);
// Both steps. True when path now holds exactly the bytes.
bool fPlatformWriteFileAtomic(const std::string& path, const void* bytes, size_t size);

// Moves an existing file to a name that no file has yet: path + suffix, or path + suffix + "-2",
// "-3" ... The name used, or empty when the file could not be moved.
std::string fPlatformMoveAside(const std::string& path, const std::string& suffix);

}  // namespace KOR
