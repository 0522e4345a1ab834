// The browser's folders. The player's documents folder is the one folders_web.js mounts from the
// page's IndexedDB before the program starts; the game's data is preloaded beside a program folder
// of its own. There is no state folder: the log goes to the browser's console.
#include "engine/platform/folders.h"

namespace KOR {

std::string fDocumentsFolder() { return "/documents"; }

// The mount is always there; a browser that keeps nothing is told by the page (folders_web.js).
std::string fDocumentsFolderTrouble() { return {}; }

std::string fStateFolder() { return {}; }

std::string fProgramFolder() { return "/amberfall"; }

}  // namespace KOR
