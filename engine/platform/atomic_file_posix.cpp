#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <system_error>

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

// Flushes the folder entry too, so that the rename itself survives a power cut.
void fSyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

// Creates the temporary file with the permissions of the file it will replace (0644 for a new one)
// and writes the bytes. -1 on success, else the errno of the failing step; the partial file is
// removed.
int fWriteTempFile(const std::string& temp, const std::string& target, const void* bytes, size_t size,
                   std::string& step) {
    struct stat existing;
    const bool replaces = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    step = "cannot create " + temp;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int failure = -1;
    if (replaces && ::fchmod(fd, existing.st_mode & 07777) != 0) {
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

std::string fTempPathFor(const std::string& path) { return path + ".tmp"; }

bool fPlatformWriteTemp(const std::string& path, const void* bytes, size_t size) {
    std::string step;
    return fWriteTempFile(fTempPathFor(path), path, bytes, size, step) < 0;
}

bool fPlatformCommitTemp(const std::string& path) {
    if (std::rename(fTempPathFor(path).c_str(), path.c_str()) != 0) return false;
    fSyncFolderOf(path);
    return true;
}

bool fPlatformWriteFileAtomic(const std::string& path, const void* bytes, size_t size, std::string* reason) {
    const std::string target = fLinkTarget(path);
    const std::string temp = fTempPathFor(target);
    std::string step;
    int failure = fWriteTempFile(temp, target, bytes, size, step);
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
