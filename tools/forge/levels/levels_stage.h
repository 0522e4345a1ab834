#pragma once
// The career's levels: every source in content/levels/ becomes its level file in the levels pack
// and its thumbnail "bgnd/Levels/<pack>/<level>.png" among the pictures.
#include <string>

#include "tools/forge/pack_set.h"

namespace FORGE {

// Returns 0 (also when the folder has no sources), or -1 after printing why.
int fForgeLevels(const std::string& levelsFolder, PACK_SET& set);

}  // namespace FORGE
