#pragma once
// Raw file-system services for the engine: the process's current folder, path kinds, folder
// listings, whole-file reading and folder creation. Paths are byte strings with "/" separators;
// nothing above engine/platform touches the file system directly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KOR {

// The process's current folder, with every backslash turned into "/" and no trailing "/".
std::string fCurrentFolder();
// Makes path the process's current folder; false when it cannot.
bool fSetCurrentFolder(const std::string& path);

// 0 missing, 1 a regular file, 2 a folder, 3 something else (a device, a FIFO, a socket), which
// nothing here reads or replaces. A symbolic link counts as what it leads to.
int fPlatformPathKind(const std::string& path);

// Appends the bare names of the entries lying directly in folder (never "." or ".."): folders
// only when foldersOnly, files only otherwise, and only names matching the wildcard pattern
// ("*" any run, "?" any one byte; "*" alone or "*.*" matches every name). Names come sorted
// byte-wise so that every machine lists alike. False when the folder cannot be listed.
bool fPlatformListFolder(const std::string& folder, std::vector<std::string>& names, bool foldersOnly,
                         const std::string& pattern);

// Reads the whole file into a block from std::malloc (one zero byte past the end, so text can be
// read in place); the caller frees it with std::free. 1 success, RESULT_CANT_OPEN cannot be opened
// or is not a regular file, RESULT_SHORT_READ fewer bytes came than the file holds. Nothing is
// allocated on failure. The readers here never wait: what is not a regular file is refused.
int fPlatformReadFile(const std::string& path, unsigned char*& bytes, size_t& size);

// A file, or an archive entry, read in pieces from its start: for data too large to keep whole
// while it is used (music). Reading only moves forward; fRewind starts again at the first byte.
class KC_READ_STREAM {
public:
    virtual ~KC_READ_STREAM() = default;
    // Copies up to count bytes into target: the count copied, 0 at the end, -1 when reading fails.
    virtual int64_t fRead(void* target, int64_t count) = 0;
    // Starts again at the first byte; false when the data can no longer be opened.
    virtual bool fRewind() = 0;
};

// The file opened for reading in pieces; null when it is not a file that opens.
std::unique_ptr<KC_READ_STREAM> fPlatformOpenStream(const std::string& path);

// Reads up to count leading bytes of a file; the number read, or -1 when it cannot be opened.
int fPlatformReadHead(const std::string& path, unsigned char* bytes, int count);

// Creates one folder (its parent must exist); true when it exists afterwards.
bool fPlatformMakeFolder(const std::string& path);

// True when an existing file opens for reading and writing; never creates or truncates it.
bool fPlatformOpenExisting(const std::string& path);

}  // namespace KOR
