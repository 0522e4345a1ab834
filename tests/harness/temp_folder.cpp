/*
 * Makes uniquely named scratch folders and, for the home variant, points the process's environment
 * at one until destruction.
 */
#include "tests/harness/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace KOR {

KC_TEMP_FOLDER::KC_TEMP_FOLDER() {
    std::random_device device;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    // Draws another random number while the name is taken, so an existing folder is never adopted
    // and later deleted.
    do {
        path = (base / ("amberfall-test-" + std::to_string(device()))).string();
    } while (std::filesystem::exists(path));
    std::filesystem::create_directories(path);
}

KC_TEMP_FOLDER::~KC_TEMP_FOLDER() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

KC_SCRATCH_HOME::KC_SCRATCH_HOME() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) {
        const char* value = std::getenv(name);
        // nullopt records an unset variable, which is restored differently from an empty one.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", path.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
}

KC_SCRATCH_HOME::~KC_SCRATCH_HOME() {
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

}  // namespace KOR
