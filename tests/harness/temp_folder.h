#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A scratch folder that is the user's home while it lives: HOME names it, and the XDG variables that
// would lead elsewhere (XDG_CONFIG_HOME, XDG_DOCUMENTS_DIR) are unset. All three come back as they
// were when it goes, so no test leaves another its home.
class KC_SCRATCH_HOME : public KC_TEMP_FOLDER {
public:
    KC_SCRATCH_HOME();
    ~KC_SCRATCH_HOME();

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

}  // namespace KOR
