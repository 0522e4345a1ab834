#pragma once
// The stages other parts of the forge provide (XML data, sounds) and the hand-made level files:
// each writes loose files, which land in the packs the layout gives them.
#include <string>

#include "tools/forge/data/string_table.h"
#include "tools/forge/pack_set.h"

namespace FORGE {

// Runs the data stage (with the texts read already) and the sound stage when it is built in, with
// stagingFolder as their scratch space, and adds their files (and content/levels/*.xml, when
// present) to set. Returns 0, or -1 after printing why.
int fForgeStages(const std::string& contentFolder, const FORGE_TEXTS& texts, const std::string& stagingFolder,
                 PACK_SET& set);

}  // namespace FORGE
