#include "tests/harness/temp_folder.h"

#include <filesystem>
#include <random>

namespace KOR {

KC_TEMP_FOLDER::KC_TEMP_FOLDER() {
    std::random_device device;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
        path = (base / ("amberfall-test-" + std::to_string(device()))).string();
    } while (std::filesystem::exists(path));
    std::filesystem::create_directories(path);
}

KC_TEMP_FOLDER::~KC_TEMP_FOLDER() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace KOR
