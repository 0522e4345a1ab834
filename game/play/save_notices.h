#pragma once
// What went wrong with the player's files, kept for the screens to tell the player: a save that
// failed (once per cause: a full disk is told once, not at every pair), a profile that cannot be
// saved at all (the game asks whether to play on without saving), and an unreadable player.xml that
// was kept aside for a fresh profile. The profile code notes them as they happen; the game manager
// shows them one at a time. One record for the whole run.
#include <deque>
#include <set>
#include <string>

struct MAHJONG_SAVE_NOTICE {
    enum KIND {
        NOT_SAVED,    // a save failed; the game goes on
        CANNOT_SAVE,  // nothing can be saved: play on without saving, or quit
        SET_ASIDE,    // player.xml could not be read and was kept under another name
    };
    KIND kind = NOT_SAVED;
    std::string folder;  // where the file lies ("" when there is no documents folder)
    std::string file;    // the file's name; for SET_ASIDE the name it was kept under
    std::string cause;   // why, in the system's words
};

class MAHJONG_SAVE_NOTICES {
public:
    // A write of path failed; reason is the writer's ("what failed: the system's words"). Told once
    // per cause.
    void fSaveFailed(const std::string& path, const std::string& reason);
    // Nothing can be saved at path: a notice of that cause waiting becomes the question, or one
    // is made (told even when the cause was told before).
    void fCannotSave(const std::string& path, const std::string& reason);
    // player.xml could not be read and was moved to aside (a path).
    void fSetAside(const std::string& aside);
    // The next notice to show, taken off the list; false when none waits.
    bool fNext(MAHJONG_SAVE_NOTICE& notice);
    bool fWaiting() const { return !pending.empty(); }
    // Forgets everything (a new run of the game).
    void fReset();

    std::deque<MAHJONG_SAVE_NOTICE> pending;
    std::set<std::string> told;  // causes of NOT_SAVED already told or waiting
};

MAHJONG_SAVE_NOTICES& fSaveNotices();
