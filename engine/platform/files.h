#pragma once
// Raw file-system services for the engine: the process's current folder, path kinds, folder
// listings, whole-file reading and folder creation. Paths are byte strings with "/" separators;
// nothing above engine/platform touches the file system directly.
#include <cstddef>
#include <string>
#include <vector>

namespace KOR {

// The process's current folder, with every backslash turned into "/" and no trailing "/".
std::string fCurrentFolder();
// Makes path the process's current folder; false when it cannot.
bool fSetCurrentFolder(const std::string& path);

// 0 missing, 1 a file, 2 a folder.
int fPlatformPathKind(const std::string& path);

// Appends the bare names of the entries lying directly in folder (never "." or ".."): folders
// only when foldersOnly, files only otherwise, and only names matching the wildcard pattern
// ("*" any run, "?" any one byte; "*" alone or "*.*" matches every name). Names come sorted
// byte-wise so that every machine lists alike. False when the folder cannot be listed.
bool fPlatformListFolder(const std::string& folder, std::vector<std::string>& names, bool foldersOnly,
                         const std::string& pattern);

// Reads the whole file into a block from std::malloc (one zero byte past the end, so text can be
// read in place); the caller frees it with std::free. 1 success, RESULT_CANT_OPEN cannot be opened, RESULT_SHORT_READ
// fewer bytes came than the file holds. Nothing is allocated on failure.
int fPlatformReadFile(const std::string& path, unsigned char*& bytes, size_t& size);

// Reads up to count leading bytes of a file; the number read, or -1 when it cannot be opened.
int fPlatformReadHead(const std::string& path, unsigned char* bytes, int count);

// Creates one folder (its parent must exist); true when it exists afterwards.
bool fPlatformMakeFolder(const std::string& path);

// True when an existing file opens for reading and writing; never creates or truncates it.
bool fPlatformOpenExisting(const std::string& path);

}  // namespace KOR
