#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/folder_sync.h"

namespace KOR {

namespace {

// Writes everything, resuming after short writes and interruptions.
bool fWriteAll(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the folder entry last too, so that the rename itself survives a power cut (or, in the
// browser, a closed tab).
void fSyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    fPlatformSyncFolder(folder.empty() ? "." : folder);
}

// The file a write to path really replaces: the end of its chain of symbolic links, or path itself.
std::string fLinkTarget(const std::string& path) {
    std::error_code error;
    std::filesystem::path current = path;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(current, error); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) break;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current.string();
}

// What the kind of an existing non-regular file is called in a refusal.
const char* fKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Creates a temporary file of a name no other file has, beside target, with the permissions of the
// file it will replace (0644 for a new one), and writes the bytes. A unique name, so that nothing
// lying under a fixed name (a folder, a stale file of someone else's) can block every later save.
// -1 on success, else the errno of the failing step; the partial file is removed.
int fWriteTempFile(const std::string& target, std::string& temp, const void* bytes, size_t size, std::string& step) {
    struct stat existing;
    const bool replaces = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    std::string pattern = target + ".tmp-XXXXXX";
    step = "cannot create a temporary file beside " + target;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    temp = pattern;
    int failure = -1;
    if (::fchmod(fd, replaces ? existing.st_mode & 07777 : 0644) != 0) {
        failure = errno;
        step = "cannot give " + temp + " the permissions of " + target;
    } else if (!fWriteAll(fd, static_cast<const unsigned char*>(bytes), size) || ::fsync(fd) != 0) {
        failure = errno;
        step = "cannot write " + temp;
    }
    if (::close(fd) != 0 && failure < 0) {
        failure = errno;
        step = "cannot write " + temp;
    }
    if (failure >= 0) ::unlink(temp.c_str());
    return failure;
}

}  // namespace

bool fPlatformWriteFileAtomic(const std::string& path, const void* bytes, size_t size, std::string* reason) {
    // A relative or empty path would put the file (and its temporary file) wherever the process
    // happens to stand.
    if (path.empty() || path.front() != '/') {
        if (reason) *reason = "\"" + path + "\" is not a full path to write to";
        return false;
    }
    const std::string target = fLinkTarget(path);
    // Only regular files are replaced: renaming over a device or a FIFO the link leads to would
    // replace that node itself.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (reason) *reason = "cannot replace " + target + ": it is " + fKindName(existing.st_mode) + ", not a regular file";
        return false;
    }
    std::string temp, step;
    int failure = fWriteTempFile(target, temp, bytes, size, step);
    if (failure < 0) {
        if (std::rename(temp.c_str(), target.c_str()) == 0) {
            fSyncFolderOf(target);
            return true;
        }
        failure = errno;
        step = "cannot rename " + temp + " over " + target;
        ::unlink(temp.c_str());
    }
    if (reason) *reason = step + ": " + std::strerror(failure);
    return false;
}

std::string fPlatformMoveAside(const std::string& path, const std::string& suffix) {
    // Only a file's bytes can be kept aside; a node of another kind is left where it is.
    struct stat existing;
    if (::stat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return {};
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (std::filesystem::exists(target, error)) continue;
        // link + unlink would refuse to overwrite, but rename is enough: the name was free just now
        // and only this process writes the save folder.
        if (std::rename(path.c_str(), target.c_str()) != 0) return {};
        fSyncFolderOf(path);
        return target;
    }
    return {};
}

}  // namespace KOR
