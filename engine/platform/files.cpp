/*
 * Reads, lists and probes files and folders, reporting failure through return values. Whole-file,
 * head and stream reads share fOpenRegular; the first two close the file before returning, while a
 * stream object keeps it until destroyed. Creating a folder and probing a file for writing both
 * rely on fPlatformPathKind.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/result_codes.h"

namespace KOR {

namespace fs = std::filesystem;

namespace {

// Wildcard match of name against pattern: "*" any run of bytes, "?" one byte.
bool fMatches(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            // Remembers the latest star and where its run began; a later mismatch lengthens that
            // run by one byte and retries. With "*.txt" and "a.b.txt", the dot at index 1 matches
            // but "b" is not "t", so the run grows until the dot at index 3 fits.
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

// The file at path opened for reading, or null when it is not a regular file: a FIFO or a device
// (a link to one too) would block the reader or never end. Opening never waits for a writer, and
// the kind is taken from what was opened, so nothing can be swapped in between.
std::FILE* fOpenRegular(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    // Once fdopen succeeds, fclose closes the descriptor as well; after a failure it must be
    // closed here.
    if (!file) ::close(fd);
    return file;
}

}  // namespace

// Yields an empty string when the folder cannot be determined; a lone "/" keeps its slash.
std::string fCurrentFolder() {
    std::error_code error;
    std::string path = fs::current_path(error).generic_string();
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool fSetCurrentFolder(const std::string& path) {
    std::error_code error;
    fs::current_path(path, error);
    return !error;
}

// Gives 0 for nothing there or a failed query, 1 for a regular file, 2 for a folder, 3 for any
// other kind. Links are followed, so a link to a folder gives 2.
int fPlatformPathKind(const std::string& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (error) return 0;
    if (fs::is_directory(status)) return 2;
    if (fs::is_regular_file(status)) return 1;
    if (fs::exists(status)) return 3;
    return 0;
}

bool fPlatformListFolder(const std::string& folder, std::vector<std::string>& names, bool foldersOnly,
                         const std::string& pattern) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    // "*.*" has to include names without a dot, which fMatches would reject.
    const bool all = pattern == "*" || pattern == "*.*";
    std::vector<std::string> found;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        if (kindError || isFolder != foldersOnly) continue;
        std::string name = it->path().filename().string();
        if (all || fMatches(pattern.c_str(), name.c_str())) found.push_back(std::move(name));
    }
    // Directory order is unspecified. Only the new names are sorted, by byte value, and they go
    // after whatever the caller's list already holds.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
    return true;
}

// On success returns 1 and hands the caller a malloc block to free; on failure bytes and size stay
// untouched.
int fPlatformReadFile(const std::string& path, unsigned char*& bytes, size_t& size) {
    std::FILE* file = fOpenRegular(path);
    if (!file) return RESULT_CANT_OPEN;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    std::rewind(file);
    if (length < 0) {
        std::fclose(file);
        return RESULT_SHORT_READ;
    }
    // The extra byte holds the closing zero, which size does not count, and keeps an empty file
    // from requesting zero bytes, for which malloc may return null.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!block) {
        std::fclose(file);
        return RESULT_SHORT_READ;
    }
    size_t got = std::fread(block, 1, static_cast<size_t>(length), file);
    std::fclose(file);
    if (got != static_cast<size_t>(length)) {
        std::free(block);
        return RESULT_SHORT_READ;
    }
    block[length] = 0;
    bytes = block;
    size = static_cast<size_t>(length);
    return 1;
}

// Returns the number of bytes read, less than count for a shorter file, or -1 when it cannot be
// opened. No closing zero is added.
int fPlatformReadHead(const std::string& path, unsigned char* bytes, int count) {
    std::FILE* file = fOpenRegular(path);
    if (!file) return -1;
    size_t got = std::fread(bytes, 1, static_cast<size_t>(count), file);
    std::fclose(file);
    return static_cast<int>(got);
}

namespace {

// Owns the handle it is given, which must not be null because the destructor closes it
// unconditionally.
class KC_FILE_STREAM : public KC_READ_STREAM {
public:
    explicit KC_FILE_STREAM(std::FILE* file) : _file(file) {}
    ~KC_FILE_STREAM() override { std::fclose(_file); }
    int64_t fRead(void* target, int64_t count) override {
        const size_t got = std::fread(target, 1, static_cast<size_t>(count), _file);
        // At the end of the file this is 0; bytes that arrived before an error are still reported
        // as a count.
        return got == 0 && std::ferror(_file) ? -1 : static_cast<int64_t>(got);
    }
    bool fRewind() override { return std::fseek(_file, 0, SEEK_SET) == 0; }

private:
    std::FILE* _file;
};

}  // namespace

std::unique_ptr<KC_READ_STREAM> fPlatformOpenStream(const std::string& path) {
    std::FILE* file = fOpenRegular(path);
    if (!file) return nullptr;
    return std::make_unique<KC_FILE_STREAM>(file);
}

// The outcome is judged by what stands at path afterwards, so an existing folder counts as
// success. Only the last level is created: "a/b" fails without "a".
bool fPlatformMakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directory(path, error);
    return fPlatformPathKind(path) == 2;
}

bool fPlatformOpenExisting(const std::string& path) {
    if (fPlatformPathKind(path) != 1) return false;
    // This mode needs both read and write permission, and neither creates nor truncates the file.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace KOR
