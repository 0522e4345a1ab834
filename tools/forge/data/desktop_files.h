#pragma once
// The desktop entry and the AppStream metainfo in every language: the English templates of
// content/desktop/ with the translations of the catalogues' "desktop:" and "metainfo:" entries
// added (Name[de]=..., <summary xml:lang="de">...), written into <output>/desktop/ for the install.
#include <string>

#include "tools/forge/data/string_table.h"

namespace FORGE {

inline constexpr const char* DESKTOP_ENTRY = "com.quillwork.Amberfall.desktop";
inline constexpr const char* METAINFO = "com.quillwork.Amberfall.metainfo.xml.in";  // the build fills in the version

// The templates must say in English what en.po says. Returns 0, or -1 after printing why.
int fForgeDesktopFiles(const std::string& contentFolder, const FORGE_TEXTS& texts, const std::string& outputFolder);

}  // namespace FORGE
