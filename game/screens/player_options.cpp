/*
 * Pushes a player's stored options out to the running game and to the controls that show them.
 * Creating a player resets and saves the profile, then takes the same path.
 */
#include "game/screens/player_options.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/window.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/gui/toggle_button.h"
#include "engine/render/render.h"
#include "game/board/motion.h"
#include "game/play/music_manager.h"
#include "game/play/sound_manager.h"

using namespace KOR;

namespace {

void fShowVolume(MAHJONG_SLIDER* slider, float volume) {
    if (slider) slider->fShowValue(volume);
}

}  // namespace

void fApplyOptions(const MAHJONG_PLAYER& player, MAHJONG_OPTION_VIEWS& views) {
    gMotion.reduced = player.reducedMotion;
    // The game draws its own cursor when the option is on.
    fShowSystemCursor(!player.customCursor);
    if (views.cursorOption) views.cursorOption->fSetState(player.customCursor ? 3 : 0);
    if (views.fullScreenOption) views.fullScreenOption->fSetState(player.fullScreen ? 3 : 0);

    if (views.sounds) views.sounds->fSetVolume(player.soundVolume);
    // With musicEnabled off the volume is left alone, yet the slider still shows the player's
    // value.
    if (views.musicEnabled && views.music) views.music->fSetVolume(player.musicVolume);
    fShowVolume(views.soundSlider, player.soundVolume);
    fShowVolume(views.musicSlider, player.musicVolume);

    KC_APP* app = kcAPP();
    app->desktopFullScreen = true;
    // The app's flag stands in while there is no render device. The resolution is set only on a
    // difference, so a changed volume alone does not touch the display mode.
    const bool deviceFullScreen = gRender ? gRender->fullScreen : app->fullScreen;
    if (deviceFullScreen != player.fullScreen)
        app->fSetResolution(app->resolutionWidth, app->resolutionHeight, player.fullScreen);
}

int fCreatePlayer(MAHJONG_PLAYER& current, const std::u16string& playerName, MAHJONG_OPTION_VIEWS& views) {
    current.fReset(playerName);
    const int saved = current.fSave();
    fApplyOptions(current, views);
    return saved;
}
