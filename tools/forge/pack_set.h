#pragma once
// Every file the forge makes, grouped by the pack that will hold it, and the writer that turns the
// groups into the Resources folder: password packs become ZIP archives, the others folders.
#include <map>
#include <string>
#include <vector>

namespace FORGE {

using BYTES = std::vector<unsigned char>;

// Pack name -> password, as listed in content/pack_keys.xml.
using PACK_KEYS = std::map<std::string, std::string>;

struct PACK_SET {
    // Pack name ("" is the main repository, the files lying directly in Resources/) -> file name ->
    // bytes. Ordered maps keep the output order independent of the order things were made in.
    std::map<std::string, std::map<std::string, BYTES>> packs;

    // Adds one file. Returns 0, or -1 (after printing why) when the pack already holds that name.
    int fAdd(const std::string& pack, const std::string& name, BYTES bytes);
    int fAddText(const std::string& pack, const std::string& name, const std::string& text);
};

// Reads content/pack_keys.xml. Returns 0, or -1 after printing the reason to standard error.
int fReadPackKeys(const std::string& path, PACK_KEYS& keys);

// Writes every pack under resourcesFolder: a pack listed in keys becomes a ZIP archive at
// resourcesFolder/<name> with each entry encrypted with its password; any other pack becomes a
// folder. Returns 0, or -1 after printing the reason to standard error.
int fWritePacks(const PACK_SET& set, const PACK_KEYS& keys, const std::string& resourcesFolder);

}  // namespace FORGE
