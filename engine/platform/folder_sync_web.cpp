// The player's folder is a copy in memory of what the page's IndexedDB holds (folders_web.js mounts
// it): a change lasts once the copy has been written back, which the browser does in the background.
#include <emscripten.h>

#include "engine/platform/folder_sync.h"
#include "engine/platform/folders.h"

namespace KOR {

namespace {
// folders_web.js: writes the mount back now, or once more when a write-back is under way.
EM_JS(void, fWriteBackDocuments, (), { korWriteBackDocuments(); });
}  // namespace

void fPlatformSyncFolder(const std::string& folder) {
    const std::string documents = fDocumentsFolder();
    if (folder == documents || folder.rfind(documents + "/", 0) == 0) fWriteBackDocuments();
}

}  // namespace KOR
