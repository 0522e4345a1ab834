#pragma once
// Password ZIP archives, written byte-for-byte the same on every run.
#include <map>
#include <string>

#include "tools/forge/pack_set.h"

namespace FORGE {

// Writes entries (name -> bytes, stored in name order) to a new archive at path, each encrypted with
// traditional PKWARE encryption under password. Returns 0, or -1 after printing the reason.
int fWriteZip(const std::string& path, const std::map<std::string, BYTES>& entries, const std::string& password);

}  // namespace FORGE
