#include "engine/platform/log_file.h"

#include <filesystem>
#include <system_error>

namespace KOR {

namespace fs = std::filesystem;

KC_LOG_FILE::~KC_LOG_FILE() {
    // Messages logged later (static destruction at exit) go to standard output, not to a dead sink.
    KC_LOG_SINK* current = fSetLogSink(nullptr);
    if (current != this) fSetLogSink(current);
    if (_file) std::fclose(_file);
}

bool KC_LOG_FILE::fOpen(const std::string& folder, const std::string& name, const std::string& previousName) {
    if (_file) std::fclose(_file);
    _file = nullptr;
    path.clear();
    if (folder.empty()) return false;
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string file = folder + "/" + name;
    if (fs::exists(file, error)) fs::rename(file, folder + "/" + previousName, error);
    _file = std::fopen(file.c_str(), "wb");
    if (!_file) return false;
    path = file;
    return true;
}

void KC_LOG_FILE::fWrite(std::string_view bytes) {
    fLogToStandardOutput(bytes);
    if (!_file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), _file);
    // Flushed at each message, so the file holds everything up to a crash.
    std::fflush(_file);
}

}  // namespace KOR
