/*
 * Queues notices about the player's files until a caller takes them with fNext. Ordinary notices
 * join at the back and the question whether to play on goes to the front, while the set of told
 * causes outlives the queue and silences repeats.
 */
#include "game/play/save_notices.h"

#include <algorithm>

namespace {

// The writer's reason ends in the system's words after its last ": ".
std::string fCause(const std::string& reason) {
    // The last separator counts, so "save: write: disk full" gives "disk full"; the 2 skips the
    // colon and its blank.
    const size_t colon = reason.rfind(": ");
    return colon == std::string::npos ? reason : reason.substr(colon + 2);
}

MAHJONG_SAVE_NOTICE fNotice(MAHJONG_SAVE_NOTICE::KIND kind, const std::string& path, const std::string& cause) {
    MAHJONG_SAVE_NOTICE notice;
    notice.kind = kind;
    const size_t slash = path.rfind('/');
    notice.folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    notice.file = slash == std::string::npos ? path : path.substr(slash + 1);
    notice.cause = cause;
    return notice;
}

}  // namespace

void MAHJONG_SAVE_NOTICES::fSaveFailed(const std::string& path, const std::string& reason) {
    const std::string cause = fCause(reason);
    if (!told.insert(cause).second) return;
    pending.push_back(fNotice(MAHJONG_SAVE_NOTICE::NOT_SAVED, path, cause));
}

void MAHJONG_SAVE_NOTICES::fCannotSave(const std::string& path, const std::string& reason) {
    const std::string cause = fCause(reason);
    // Entered whether new or not, so a later fSaveFailed of this cause adds nothing behind the
    // question.
    told.insert(cause);
    // One match is enough to look for, as told lets a cause queue a single NOT_SAVED notice until
    // fReset.
    const auto same = std::find_if(pending.begin(), pending.end(), [&](const MAHJONG_SAVE_NOTICE& n) {
        return n.kind == MAHJONG_SAVE_NOTICE::NOT_SAVED && n.cause == cause;
    });
    if (same != pending.end()) pending.erase(same);
    // The question comes before anything else that waits: the answer decides whether the game goes on.
    pending.push_front(fNotice(MAHJONG_SAVE_NOTICE::CANNOT_SAVE, path, cause));
}

void MAHJONG_SAVE_NOTICES::fSetAside(const std::string& aside) {
    pending.push_back(fNotice(MAHJONG_SAVE_NOTICE::SET_ASIDE, aside, ""));
}

bool MAHJONG_SAVE_NOTICES::fNext(MAHJONG_SAVE_NOTICE& notice) {
    if (pending.empty()) return false;
    notice = pending.front();
    pending.pop_front();
    return true;
}

void MAHJONG_SAVE_NOTICES::fReset() {
    pending.clear();
    told.clear();
}

MAHJONG_SAVE_NOTICES& fSaveNotices() {
    static MAHJONG_SAVE_NOTICES notices;
    return notices;
}
