/*
 * Runs the options overlay, whose controls hold the settings while they are edited. fEnter fills
 * them from the player, fUpdate lets them change, and fSave writes them back when OK, Enter or
 * Escape closes the panel; there is no path that discards the edits. Volumes and language act
 * before that, while check boxes and tile styles wait for fSave. fShowOptions opens the overlay
 * and sets optionsShown, which fUpdate clears only when the panel has slid out, so it must be run
 * until then.
 */
#include "game/screens/options_screen.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/play/consts.h"
#include "game/play/music_manager.h"
#include "game/play/sound_manager.h"
#include "game/screens/credits_panel.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/player_options.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// The order is tied to saved data: picture i belongs to the tile set named i + 1, so "cards.png"
// is set "3". Reordering the list would give players a different style from the one they saved.
constexpr const char* STYLE_PICTURES[MAHJONG_OPTIONS_SCREEN::TILE_STYLES] = {"numbers.png", "classic.png", "cards.png",
                                                                             "marked.png"};
// Places from the panel's centre (tools/forge/art/options_art.cpp draws the panel for them): seven
// rows 38 px apart, the two volumes and then the five check boxes.
constexpr float OK_BELOW = 323.0f;
constexpr float SLIDER_RIGHT = 35.0f, SOUND_ABOVE = 235.0f, MUSIC_ABOVE = 197.0f;
constexpr float CREDITS_RIGHT = 125.0f, CREDITS_BELOW = 228.0f;
constexpr float TOGGLE_RIGHT = 126.0f;
// CHECK_ABOVE, CHECK_WORDS and the checks array are read with the same index, so a row has to move
// in all of them together.
constexpr float CHECK_ABOVE[MAHJONG_OPTIONS_SCREEN::CHECKS] = {157.0f, 119.0f, 81.0f, 43.0f, 5.0f};
constexpr const char* CHECK_WORDS[MAHJONG_OPTIONS_SCREEN::CHECKS] = {"fullscr", "customcursor", "high_contrast",
                                                                     "large_tiles", "reduced_motion"};
constexpr float STYLE_STEP = 70.0f, STYLES_BELOW = 101.0f;
constexpr float HEADER_ABOVE = 290.0f, FRONTS_BELOW = 45.0f, LABELS_LEFT = 160.0f;
// Relaxed play: its box at the left end of the credits' row, its label after it, its help line under.
constexpr float RELAXED_LEFT = 185.0f, RELAXED_LABEL_GAP = 30.0f, RELAXED_HELP_BELOW = 268.0f;
// The language's name between its arrows, in its tray under the tile styles.
constexpr float LANGUAGE_BELOW = 175.0f, LANGUAGE_ARROWS = 104.0f;
constexpr int LEFT_MIDDLE = 7;  // the text's left end on the row

// The 0 to 100 range is the scale in which volumes are stored and passed to the sound and music
// managers, so slider values are used without conversion.
std::unique_ptr<MAHJONG_SLIDER> fVolumeSlider(std::vector<KC_TEXTURE*>& pictures) {
    auto slider = std::make_unique<MAHJONG_SLIDER>(fSubscribe("sound_slider.png", pictures),
                                                   fSubscribe("Runner_button.png", pictures));
    slider->bar->fSetRange(0.0f, 100.0f);
    return slider;
}

// The value is read before the bar moves, because it comes from the runner's place along the bar.
// Showing it again afterwards puts the runner at the same share of the moved bar: a volume of 60
// is still 60 after every step of the slide.
void fPlaceSlider(MAHJONG_SLIDER& slider, float x, float y) {
    const float value = slider.fValue();
    slider.bar->fSetPosition(x, y);
    slider.runner->node->position.y = y;
    slider.fShowValue(value);
}

}  // namespace

MAHJONG_OPTIONS_SCREEN::MAHJONG_OPTIONS_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    panel = fCentredSprite("OptionsPanel_back.png", _subscriptions);
    std::vector<KC_TEXTURE*>& widgets = _widgetPictures;
    ok = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Ok_middle.png", widgets), nullptr, KC_HIT_SHAPE::CIRCLE);
    credits = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Credits_button.png", widgets));
    previousLanguage =
        std::make_unique<KC_PUSH_BUTTON>(fSubscribe("LeftPoint_smoll.png", widgets), nullptr, KC_HIT_SHAPE::CIRCLE);
    nextLanguage =
        std::make_unique<KC_PUSH_BUTTON>(fSubscribe("RightPoint_smoll.png", widgets), nullptr, KC_HIT_SHAPE::CIRCLE);
    soundSlider = fVolumeSlider(widgets);
    musicSlider = fVolumeSlider(widgets);
    for (auto& check : checks) check = std::make_unique<KC_TOGGLE_BUTTON>(fSubscribe("Options_button.png", widgets));
    relaxedPlay = std::make_unique<KC_TOGGLE_BUTTON>(fSubscribe("Options_button.png", widgets));
    for (int i = 0; i < TILE_STYLES; ++i)
        tileStyles[i] = std::make_unique<KC_TOGGLE_BUTTON>(fSubscribe(STYLE_PICTURES[i], widgets));
    creditsPanel = std::make_unique<MAHJONG_CREDITS_PANEL>(manager);
    fHoldWhileShown(_subscriptions);
    fHoldWhileShown(_widgetPictures);
    fHoldWhileShown(creditsPanel->fPictures());
    // Comes after all the controls are built, since fPlace dereferences each of them.
    fPlace(OFF_SCREEN_Y);
    // Apply options shows the player's settings on these controls from now on.
    manager.optionViews.cursorOption = checks[CUSTOM_CURSOR].get();
    manager.optionViews.fullScreenOption = checks[FULL_SCREEN].get();
    manager.optionViews.soundSlider = soundSlider.get();
    manager.optionViews.musicSlider = musicSlider.get();
}

// The manager holds plain pointers to four of these controls, so they are cleared before the
// controls go. The panel sprite is destroyed before its picture is given back.
MAHJONG_OPTIONS_SCREEN::~MAHJONG_OPTIONS_SCREEN() {
    manager.optionViews.cursorOption = nullptr;
    manager.optionViews.fullScreenOption = nullptr;
    manager.optionViews.soundSlider = manager.optionViews.musicSlider = nullptr;
    creditsPanel.reset();
    panel.reset();
    fUnsubscribeAll(_subscriptions);
}

// Moves the controls as one body around the panel's centre; called with every step of the slide.
// The words are not placed here: fDraw takes their y from the panel.
void MAHJONG_OPTIONS_SCREEN::fPlace(float y) {
    const float x = fWindowWidth() / 2.0f;
    panel->fSetPosition(x, y);
    ok->node->fSetPosition(x, y + OK_BELOW);
    credits->node->fSetPosition(x + CREDITS_RIGHT, y + CREDITS_BELOW);
    previousLanguage->node->fSetPosition(x - LANGUAGE_ARROWS, y + LANGUAGE_BELOW);
    nextLanguage->node->fSetPosition(x + LANGUAGE_ARROWS, y + LANGUAGE_BELOW);
    fPlaceSlider(*soundSlider, x + SLIDER_RIGHT, y - SOUND_ABOVE);
    fPlaceSlider(*musicSlider, x + SLIDER_RIGHT, y - MUSIC_ABOVE);
    for (int i = 0; i < CHECKS; ++i) checks[i]->node.fSetPosition(x + TOGGLE_RIGHT, y - CHECK_ABOVE[i]);
    relaxedPlay->node.fSetPosition(x - RELAXED_LEFT, y + CREDITS_BELOW);
    // Centres the row on the panel: with four styles 70 apart, the offsets from x are -105, -35,
    // 35 and 105.
    for (int i = 0; i < TILE_STYLES; ++i)
        tileStyles[i]->node.fSetPosition(x + STYLE_STEP * (static_cast<float>(i) - (TILE_STYLES - 1) / 2.0f),
                                         y + STYLES_BELOW);
}

// Returns "1" for the first style, and so on. When none is checked, as when the saved name matches
// no picture, the player's present set is returned, so saving leaves it as it was.
std::string MAHJONG_OPTIONS_SCREEN::fCheckedStyle() const {
    for (int i = 0; i < TILE_STYLES; ++i)
        if (tileStyles[i]->fIsChecked()) return std::to_string(i + 1);
    return manager.player.tileSet;
}

// Applying the options first sets the volume sliders and the cursor and full screen boxes, through
// the pointers given to the manager. The tile styles and the other four switches are set here;
// state 3 is checked, 0 is not.
void MAHJONG_OPTIONS_SCREEN::fEnter(int from) {
    openedFrom = from;
    closing = false;
    manager.fApplyPlayerOptions();
    for (int i = 0; i < TILE_STYLES; ++i)
        tileStyles[i]->fSetState(manager.player.tileSet == std::to_string(i + 1) ? 3 : 0);
    for (const auto& [toggle, flag] : fFlagSwitches()) toggle->fSetState(manager.player.*flag ? 3 : 0);
    for (KC_PUSH_BUTTON* button : {ok.get(), credits.get(), previousLanguage.get(), nextLanguage.get()})
        button->fEnable();
    // Starts from where the panel stands, which is above the window after construction or a
    // finished close.
    slide.fStart(panel->node->position.y, fWindowHeight() / 2.0f, manager.times.fadeTime);
    fade.fStart(manager.darkBack[0].get(), true, manager.times.fadeTime);
}

// The style is compared before player.tileSet is overwritten, otherwise it would never count as
// new and the board and help would keep the old faces. The fields are all filled in before the
// player is saved and the options are applied.
void MAHJONG_OPTIONS_SCREEN::fSave() {
    MAHJONG_PLAYER& player = manager.player;
    const std::string style = fCheckedStyle();
    const bool newFaces = style != player.tileSet;
    player.tileSet = style;
    player.customCursor = checks[CUSTOM_CURSOR]->fIsChecked();
    // A volume is the runner's place along the bar: either end is silence or the full volume, and
    // the options open again with the runner where it was left.
    player.soundVolume = soundSlider->fValue();
    player.musicVolume = musicSlider->fValue();
    player.fullScreen = checks[FULL_SCREEN]->fIsChecked();
    for (const auto& [toggle, flag] : fFlagSwitches()) player.*flag = toggle->fIsChecked();
    // The board on screen takes the new faces at once.
    if (newFaces && manager.play) manager.play->layout->fLoadTileSet(style);
    if (newFaces && manager.helpOverlay) manager.helpOverlay->fRebuild();
    player.fSave();
    manager.fApplyPlayerOptions();
    // The board on screen looks and moves as the player chose at once.
    if (manager.play) manager.play->fApplyPlayerLook();
}

// Pairs a toggle with the player's field it edits. fEnter and fSave both walk this list, so a
// switch added here is loaded and saved without further code, but still needs its own place,
// update and drawing. The array's size is part of the return type.
std::array<std::pair<KC_TOGGLE_BUTTON*, bool MAHJONG_PLAYER::*>, 4> MAHJONG_OPTIONS_SCREEN::fFlagSwitches() const {
    return {{{checks[HIGH_CONTRAST].get(), &MAHJONG_PLAYER::highContrast},
             {checks[LARGE_TILES].get(), &MAHJONG_PLAYER::largeTiles},
             {checks[REDUCED_MOTION].get(), &MAHJONG_PLAYER::reducedMotion},
             {relaxedPlay.get(), &MAHJONG_PLAYER::relaxedPlay}}};
}

// The credits lines are kept as built text, so they must be made again once manager.strings holds
// the new language. The panel's other words are looked up on every draw and need no refresh.
void MAHJONG_OPTIONS_SCREEN::fChangeLanguage() { creditsPanel->lines = fBuildCreditsLines(manager.strings); }

void MAHJONG_OPTIONS_SCREEN::fLanguageArrows() {
    const std::vector<MAHJONG_LANGUAGE>& languages = manager.languages;
    for (int step : {-1, 1}) {
        KC_PUSH_BUTTON& arrow = step < 0 ? *previousLanguage : *nextLanguage;
        if (arrow.fUpdate() != KC_PUSH_BUTTON::CLICKED || languages.empty()) continue;
        fPlaySound(manager.sounds, "button_click.ogg");
        const MAHJONG_LANGUAGE* shown = fFindLanguage(languages, manager.language);
        const int count = static_cast<int>(languages.size());
        // The index comes from pointer distance, so fFindLanguage has to return an element of this
        // very vector. An unknown language counts as the first.
        const int at = shown ? static_cast<int>(shown - languages.data()) : 0;
        // Adding count keeps the left operand from going negative, as % would then give a negative
        // index. With three languages, left from the first gives (0 - 1 + 3) % 3 = 2, the last;
        // right from the last gives (2 + 1 + 3) % 3 = 0.
        manager.fChooseLanguage(languages[static_cast<size_t>((at + step + count) % count)].code);
        arrow.fEnable();
    }
}

// The new sound volume is set before the click is played, so the click lets the player hear it.
// The music slider is updated first in its condition, so its runner still moves when music is off.
void MAHJONG_OPTIONS_SCREEN::fVolumeSliders() {
    const bool musicOn = fGetConsts()->music && manager.music;
    if (soundSlider->fUpdate() == 1) {
        if (manager.sounds) manager.sounds->fSetVolume(soundSlider->fValue());
        fPlaySound(manager.sounds, "button_click.ogg");
    }
    // The music follows the runner while it is dragged, so the player hears the level being set.
    if ((musicSlider->fUpdate() == 1 || musicSlider->dragging) && musicOn)
        manager.music->fSetVolume(musicSlider->fValue());
}

// Follows the panel from top to bottom. Nothing can take focus while the panel moves or closes,
// and an open credits panel offers its own controls instead.
void MAHJONG_OPTIONS_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (slide.active || closing) return;
    if (creditsPanel->fShown()) return creditsPanel->fFocusOrder(order);
    order.fAdd(*soundSlider);
    order.fAdd(*musicSlider);
    for (auto& check : checks) order.fAdd(*check);
    for (auto& style : tileStyles) order.fAdd(*style);
    order.fAdd(*previousLanguage);
    order.fAdd(*nextLanguage);
    order.fAdd(*relaxedPlay);
    order.fAdd(*credits);
    order.fAdd(*ok);
}

// Returns 0 on every path; the overlay reports its end through optionsShown alone.
int MAHJONG_OPTIONS_SCREEN::fUpdate() {
    fade.fUpdate(gFrameDelta);
    // No control is read while the panel moves, so a click cannot land on a moving button or save
    // twice.
    if (slide.active) {
        slide.fUpdate(gFrameDelta);
        fPlace(slide.value);
        if (!slide.active && closing) manager.optionsShown = false;
        return 0;
    }
    if (closing) return 0;
    // The credits panel takes the whole frame while shown, so an Enter or Escape meant for it does
    // not also save and close the options.
    if (creditsPanel->fShown()) {
        creditsPanel->fUpdate();
        return 0;
    }
    const bool keys = gInput && (gInput->fReleased(KEY_ENTER) || gInput->fReleased(KEY_ESCAPE));
    if (ok->fUpdate() == KC_PUSH_BUTTON::CLICKED || keys) {
        fPlaySound(manager.sounds, "button_click.ogg");
        // Saved as the close begins, so the new settings are already in force while the panel
        // slides out.
        fSave();
        // The pause menu's Options button that opened the panel was left showing its click.
        if (openedFrom == GAME_SCREEN && manager.play) manager.play->panel->optionsButton->fEnable();
        closing = true;
        slide.fStart(panel->node->position.y, OFF_SCREEN_Y, manager.times.fadeTime);
        fade.fStart(manager.darkBack[0].get(), false, manager.times.fadeTime);
        return 0;
    }
    fVolumeSliders();
    if (credits->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        creditsPanel->fOpen();
        return 0;
    }
    fLanguageArrows();
    for (auto& check : checks)
        if (check->fUpdate() == KC_TOGGLE_BUTTON::CLICKED) fPlaySound(manager.sounds, "button_click.ogg");
    if (relaxedPlay->fUpdate() == KC_TOGGLE_BUTTON::CLICKED) fPlaySound(manager.sounds, "button_click.ogg");
    // The styles are a radio group: a checked style ignores clicks, another one takes the check.
    for (int i = 0; i < TILE_STYLES; ++i) {
        // A click rewrites all the states, so exactly one style stays checked even if none was
        // when the panel opened.
        if (tileStyles[i]->fIsChecked()) continue;
        if (tileStyles[i]->fUpdate() != KC_TOGGLE_BUTTON::CLICKED) continue;
        fPlaySound(manager.sounds, "button_click.ogg");
        for (int j = 0; j < TILE_STYLES; ++j) tileStyles[j]->fSetState(j == i ? 3 : 0);
    }
    return 0;
}

// Painted from back to front: the darkening, the panel, its controls, the words over them, and the
// credits panel last so that it covers the rest.
void MAHJONG_OPTIONS_SCREEN::fDraw() {
    const float x = fWindowWidth() / 2.0f, y = panel->node->position.y;
    if (manager.darkBack[0]) manager.darkBack[0]->fDraw();
    panel->fDraw();
    ok->fDraw();
    credits->fDraw();
    previousLanguage->fDraw();
    nextLanguage->fDraw();
    soundSlider->fDraw();
    musicSlider->fDraw();
    for (auto& check : checks) check->fDraw();
    relaxedPlay->fDraw();
    for (auto& style : tileStyles) style->fDraw();
    KC_FONT* bold = manager.boldFont.get();
    KC_FONT* regular = manager.regularFont.get();
    if (bold) {
        bold->fDrawTextW(x, y - HEADER_ABOVE, manager.fText("options").c_str());
        bold->fDrawTextW(x, y + FRONTS_BELOW, manager.fText("fronts").c_str());
    }
    // Without the regular font the labels are skipped, but the credits panel must still be drawn.
    if (!regular) {
        creditsPanel->fDraw();
        return;
    }
    regular->fSetAlignment(LEFT_MIDDLE);
    regular->fDrawTextW(x - LABELS_LEFT, y - SOUND_ABOVE, manager.fText("sound").c_str());
    regular->fDrawTextW(x - LABELS_LEFT, y - MUSIC_ABOVE, manager.fText("music").c_str());
    for (int i = 0; i < CHECKS; ++i)
        regular->fDrawTextW(x - LABELS_LEFT, y - CHECK_ABOVE[i], manager.fText(CHECK_WORDS[i]).c_str());
    regular->fDrawTextW(x - RELAXED_LEFT + RELAXED_LABEL_GAP, y + CREDITS_BELOW, manager.fText("relaxed_play").c_str());
    // The row labels start at their x, while the help line and the credits word are centred on
    // theirs, so the alignment goes back to 0 between them.
    regular->fSetAlignment(0);
    regular->fDrawTextW(x, y + RELAXED_HELP_BELOW, manager.fText("relaxed_help").c_str());
    regular->fDrawTextW(credits->node->position.x, credits->node->position.y, manager.fText("credits").c_str());
    if (const MAHJONG_LANGUAGE* shown = fFindLanguage(manager.languages, manager.language))
        fDrawLineCentred(*regular, x, y + LANGUAGE_BELOW, shown->name.c_str());
    creditsPanel->fDraw();
}

// The flag stays set during the slide out, so a request made then is ignored and cannot reopen a
// closing panel. The current screen is passed on so that closing knows whether the pause menu's
// button needs enabling.
void MAHJONG_GAME_MANAGER::fShowOptions() {
    if (!optionsOverlay || optionsShown) return;
    optionsOverlay->fTakeOutPictures();
    optionsOverlay->fEnter(currentScreen);
    optionsShown = true;
}
