#pragma once
// The log's copy on disk, so that a player can send it with a bug report. Installed as the log
// sink, it writes every message to standard output as before and to its file. Opening keeps the
// previous run's file beside the new one; older runs are dropped.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace KOR {

class KC_LOG_FILE : public KC_LOG_SINK {
public:
    KC_LOG_FILE() = default;
    // Closes the file; when this is the installed sink, standard output becomes the sink again.
    ~KC_LOG_FILE() override;
    KC_LOG_FILE(const KC_LOG_FILE&) = delete;
    KC_LOG_FILE& operator=(const KC_LOG_FILE&) = delete;

    // Creates folder when missing, renames folder/name over folder/previousName and opens a new
    // folder/name. False when the file cannot be opened: the log then goes to standard output only.
    bool fOpen(const std::string& folder, const std::string& name, const std::string& previousName);
    void fWrite(std::string_view bytes) override;

    std::string path;  // the file written, empty until fOpen succeeded

private:
    std::FILE* _file = nullptr;
};

}  // namespace KOR
