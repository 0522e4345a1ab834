/*
 * Gives tests temporary surroundings that destructors take away again: a scratch folder, a scratch
 * home, a file-size limit. The environment, the limit and the signal handling belong to the whole
 * process, so nested objects must end in reverse order. The FIFO functions turn a read that would
 * hang into a false result.
 */
#include "tests/harness/temp_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <future>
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

KC_SCRATCH_HOME::KC_SCRATCH_HOME() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // The base constructor has already made the folder, so HOME names an existing one; the
    // destructor restores HOME before the base removes the folder.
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

bool fMakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

bool fReturnsWithoutWaiting(const std::string& fifo, const std::function<void()>& work) {
    // A future from std::async waits for its work when destroyed, so a blocked reader must be
    // freed before this function can return.
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
    // Blocked in open or read: a writer that comes and goes ends the wait with an end of file.
    for (int attempt = 0; attempt < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready;
         ++attempt) {
        // With no reader on the FIFO, O_NONBLOCK makes this open fail at once instead of blocking
        // here too.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    done.wait();
    return false;
}

KC_FULL_DISK::KC_FULL_DISK(long bytes) {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    _limit[0] = static_cast<long>(before.rlim_cur);
    _limit[1] = static_cast<long>(before.rlim_max);
    // The write itself must fail, not end the process.
    _signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit
    // again.
    full.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &full);
}

KC_FULL_DISK::~KC_FULL_DISK() {
    rlimit before{static_cast<rlim_t>(_limit[0]), static_cast<rlim_t>(_limit[1])};
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, _signal);
}

}  // namespace KOR
