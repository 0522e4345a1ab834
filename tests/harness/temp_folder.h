#pragma once
#include <string>

namespace KOR {

// A scratch folder under the system's temporary folder, removed with its contents on destruction.
class KC_TEMP_FOLDER {
public:
    KC_TEMP_FOLDER();
    ~KC_TEMP_FOLDER();
    KC_TEMP_FOLDER(const KC_TEMP_FOLDER&) = delete;
    KC_TEMP_FOLDER& operator=(const KC_TEMP_FOLDER&) = delete;
    std::string path;
};

}  // namespace KOR
