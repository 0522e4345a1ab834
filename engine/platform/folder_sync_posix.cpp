/*
 * Flushes a folder's entries to disk with fsync on a read-only folder descriptor.
 */
#include "engine/platform/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace KOR {

void fPlatformSyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace KOR
