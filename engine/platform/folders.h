#pragma once
// Where the user's own files live. On Linux desktops the documents folder is the XDG_DOCUMENTS_DIR
// entry of user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config), else the XDG_DOCUMENTS_DIR
// environment variable, else $HOME/Documents.
#include <string>

namespace KOR {

// The user's documents folder without a trailing "/", or empty when there is no home folder.
std::string fDocumentsFolder();

}  // namespace KOR
