// The manager's box for what went wrong with the player's files (MAHJONG_SAVE_NOTICES): a save that
// failed, a profile that cannot be saved at all (play on without saving, or quit), an unreadable
// player.xml kept aside. It shows over any screen, one notice at a time, once no other box is open.
#include "engine/core/utf.h"
#include "game/play/save_notices.h"
#include "game/screens/box_text.h"
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// The folder and the cause, each on lines of its own.
std::string fWhereAndWhy(const MAHJONG_SAVE_NOTICE& notice) {
    std::string text;
    if (!notice.folder.empty()) text += "\n" + fBoxLines(notice.folder);
    if (!notice.cause.empty()) text += "\n" + fBoxLines(notice.cause);
    return text;
}

}  // namespace

std::u16string MAHJONG_GAME_MANAGER::fSaveNoticeText(const MAHJONG_SAVE_NOTICE& notice) {
    switch (notice.kind) {
    case MAHJONG_SAVE_NOTICE::CANNOT_SAVE:
        return fText("save_impossible") + fToUtf16(fWhereAndWhy(notice) + "\n") + fText("save_playon");
    case MAHJONG_SAVE_NOTICE::SET_ASIDE:
        return fText("profile_kept_as") + fToUtf16("\n" + fBoxLines(notice.file) + "\n") + fText("profile_fresh");
    default: return fText("save_failed") + fToUtf16(fWhereAndWhy(notice));
    }
}

int MAHJONG_GAME_MANAGER::fUpdateSaveNotice() {
    if (!noticeBox) return -1;
    if (!noticeBox->fVisible()) {
        // The next one waits until nothing else asks the player anything and the screen has come in.
        const bool busy = fBoxShown() || (trophyBox && trophyBox->fVisible()) || helpShown || optionsShown ||
                          screenFade.active;
        MAHJONG_SAVE_NOTICE notice;
        if (busy || !fSaveNotices().fNext(notice)) return -1;
        const float x = fWindowWidth() / 2.0f, y = fWindowHeight() / 2.0f;
        if (notice.kind == MAHJONG_SAVE_NOTICE::CANNOT_SAVE)
            noticeBox->fShowQuestion(notice.kind, fSaveNoticeText(notice), x, y);
        else
            noticeBox->fShowNotice(fSaveNoticeText(notice), x, y);
        noticeBox->tag = notice.kind;
        return 0;
    }
    const int answer = noticeBox->fUpdate();
    if (answer == STORE_MESSAGE_BOX::OK) noticeBox->fHide();
    // Without saving the player may rather stop.
    if (answer == STORE_MESSAGE_BOX::CANCEL && noticeBox->tag == MAHJONG_SAVE_NOTICE::CANNOT_SAVE) return QUIT;
    return 0;
}

void MAHJONG_GAME_MANAGER::fDrawSaveNotice() {
    if (noticeBox) noticeBox->fDraw(boldFont.get());
}
