#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

std::string fTempPathFor(const std::string& path) { return path + ".tmp"; }

bool fPlatformWriteTemp(const std::string& path, const void* bytes, size_t size) {
    const std::string temp = fTempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = fWriteAll(fd, static_cast<const unsigned char*>(bytes), size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool fPlatformCommitTemp(const std::string& path) {
    if (std::rename(fTempPathFor(path).c_str(), path.c_str()) != 0) return false;
    fSyncFolderOf(path);
    return true;
}

bool fPlatformWriteFileAtomic(const std::string& path, const void* bytes, size_t size) {
    return fPlatformWriteTemp(path, bytes, size) && fPlatformCommitTemp(path);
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
