#pragma once
// Where the program and the user's own files live. On Linux desktops the documents folder is the
// XDG_DOCUMENTS_DIR entry of user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config), else the
// XDG_DOCUMENTS_DIR environment variable, else $HOME/Documents; the state folder (logs) is
// $XDG_STATE_HOME, else $HOME/.local/state. In the browser the documents folder lies in the page's
// IndexedDB (folders_web.cpp).
#include <string>

namespace KOR {

// The user's documents folder without a trailing "/", or empty when there is no home folder.
std::string fDocumentsFolder();
// Why there is no documents folder, in words for the player ("HOME is not set"); empty when there is one.
std::string fDocumentsFolderTrouble();
// The user's state folder without a trailing "/", or empty when there is no home folder.
std::string fStateFolder();
// The folder holding the running program (symbolic links resolved) without a trailing "/", or
// empty when the system cannot tell.
std::string fProgramFolder();

}  // namespace KOR
