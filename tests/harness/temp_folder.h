#pragma once
#include <functional>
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

// Makes a FIFO at path (mkfifo); false when it cannot.
bool fMakeFifo(const std::string& path);
// Runs work, which opens or reads the FIFO at fifo, and tells whether it returned within a few
// seconds. A reader that blocked on the FIFO is set free (a writer opens and closes it) before
// false comes back, so a failing test still ends.
bool fReturnsWithoutWaiting(const std::string& fifo, const std::function<void()>& work);

// While it lives, no file of the process can grow beyond `bytes`: a write past that fails (EFBIG)
// as it would on a full disk. Root ignores permissions, so this is how tests make a save fail.
class KC_FULL_DISK {
public:
    explicit KC_FULL_DISK(long bytes = 64);
    ~KC_FULL_DISK();
    KC_FULL_DISK(const KC_FULL_DISK&) = delete;
    KC_FULL_DISK& operator=(const KC_FULL_DISK&) = delete;

private:
    long _limit[2] = {};  // the soft and hard limits before
    void (*_signal)(int) = nullptr;
};

}  // namespace KOR
