#pragma once
// Making a change of a folder's entries last: a file renamed into it, or moved aside in it. On a
// disk the folder itself is flushed (folder_sync_posix.cpp); in the browser the player's folder is
// written back to the page's IndexedDB (folder_sync_web.cpp).
#include <string>

namespace KOR {

// Makes the entries of folder, as they are now, outlast the program. Nothing is returned: the change
// itself has been made (the browser's write-back, which ends later, logs a failure).
void fPlatformSyncFolder(const std::string& folder);

}  // namespace KOR
