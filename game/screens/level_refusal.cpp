/*
 * Puts a level's refusal into the message box and the log; it only shows the box, and the
 * level-start screen then updates and hides it.
 */
#include "game/screens/level_refusal.h"

#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "game/screens/box_text.h"
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

void fShowLevelRefusal(MAHJONG_GAME_MANAGER& manager, const std::string& name, const std::string& refusal) {
    // "levels/a.xml" is shown as "a.xml"; a name without a slash stays whole.
    const size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string text =
        fToUtf8(manager.fText("level_file_bad")) + "\n" + fBoxLines(file) + "\n" + fBoxLines(refusal);
    fLog("Level file " + name + " cannot be played: " + refusal);
    manager.messageBox->fShowNotice(fToUtf16(text), fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
}
