/*
 * Works out the desktop folders from environment variables, the user-dirs file and SDL. Candidates
 * for the documents folder are tried in order, and each passes through fExpand, which turns
 * whatever is not an absolute path into an empty string, so empty means "try the next one".
 * Nothing is cached or checked for existence.
 */
#include "engine/platform/folders.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>

namespace KOR {

namespace {

std::string fEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Expands a user-dirs value: "$HOME/..." or an absolute path; anything else is not a folder.
std::string fExpand(std::string value, const std::string& home) {
    if (value.rfind("$HOME", 0) == 0) {
        if (home.empty()) return {};
        // With home "/home/u", "$HOME/Docs/" becomes "/home/u/Docs/", and the loop below leaves
        // "/home/u/Docs".
        value = home + value.substr(5);
    }
    if (value.empty() || value[0] != '/') return {};
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
}

// The documents entry of user-dirs.dirs, a shell fragment of lines KEY="value".
std::string fFromUserDirs(const std::string& home) {
    std::string config = fEnv("XDG_CONFIG_HOME");
    if (config.empty()) {
        if (home.empty()) return {};
        config = home + "/.config";
    }
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(file, line)) {
        size_t start = line.find_first_not_of(" \t");
        // The key must come first after any blanks, so a line commented out with "#" is passed
        // over.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // A value that expands to nothing ends the search of the file too; fDocumentsFolder then
        // tries the environment variable.
        return fExpand(value, home);
    }
    return {};
}

}  // namespace

std::string fDocumentsFolder() {
    const std::string home = fEnv("HOME");
    std::string folder = fFromUserDirs(home);
    if (folder.empty()) folder = fExpand(fEnv("XDG_DOCUMENTS_DIR"), home);
    if (folder.empty() && !home.empty()) folder = fExpand(home + "/Documents", home);
    return folder;
}

std::string fDocumentsFolderTrouble() {
    if (!fDocumentsFolder().empty()) return {};
    // An absolute path can give a folder without HOME, so HOME is blamed only after every
    // candidate has failed.
    return fEnv("HOME").empty() ? "HOME is not set" : "no documents folder is set";
}

std::string fStateFolder() {
    const std::string home = fEnv("HOME");
    // A relative XDG value is invalid by the base-directory rules and is ignored.
    std::string folder = fExpand(fEnv("XDG_STATE_HOME"), home);
    if (folder.empty() && !home.empty()) folder = fExpand(home + "/.local/state", home);
    return folder;
}

std::string fProgramFolder() {
    char* base = SDL_GetBasePath();  // needs no SDL_Init
    if (!base) return {};
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace KOR
