/*
 * Plays the opening comic of two pages and the closing comic of one, then hands over to the packs
 * screen. Both turn pages behind the manager's black mask: a click starts darkening it, a later
 * fUpdate finds it opaque, swaps or leaves the page, and lifts it again. The opening comic keeps
 * its place in step, the closing one in leaving. The player's seen flag is saved under the opaque
 * mask before the next screen is set.
 */
#include "game/screens/comics_screens.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "engine/core/globals.h"
#include "engine/gui/button_face.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr float NEXT_LEFT = 50.0f, NEXT_UP = 60.0f;  // from the bottom-right corner
constexpr int OPAQUE = 255;
// The numbers fSetPivot takes; CENTRE and TOP also serve as the font's alignment.
enum PIVOT { CENTRE = 0, TOP_LEFT = 1, TOP_RIGHT = 2, BOTTOM_RIGHT = 4, TOP = 5 };

bool fOpaque(const KC_SPRITE& sprite) { return fAlpha(sprite) >= OPAQUE; }
bool fClear(const KC_SPRITE& sprite) { return fAlpha(sprite) == 0; }

// A picture placed by one of its corners, transparent.
std::unique_ptr<KC_SPRITE> fPicture(const char* name, int pivot, float x, float y,
                                    std::vector<KC_TEXTURE*>& subscriptions) {
    auto sprite = std::make_unique<KC_SPRITE>(fSubscribe(name, subscriptions));
    sprite->fSetPivot(pivot);
    sprite->fSetPosition(x, y);
    fSetAlpha(*sprite, 0);
    return sprite;
}

}  // namespace

// Only the first %ls is replaced, and a text without one comes back unchanged. The text is never
// used as a format string, so a percent sign in the name is plain text.
std::u16string fWithPlayerName(const std::u16string& text, const std::u16string& name) {
    std::u16string result = text;
    const size_t at = result.find(u"%ls");
    if (at != std::u16string::npos) result.replace(at, 3, name);
    return result;
}

// The face's subscription lands in the caller's list, so the caller must keep that list for as
// long as the button lives.
std::unique_ptr<KC_PUSH_BUTTON> fComicNextButton(std::vector<KC_TEXTURE*>& faces) {
    auto button = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("nextbtn.png", faces), nullptr, KC_HIT_SHAPE::CIRCLE);
    button->node->fSetPosition(fWindowWidth() - NEXT_LEFT, fWindowHeight() - NEXT_UP);
    return button;
}

// ------------------------------------------------------------------------------- the opening comic

MAHJONG_START_COMICS_SCREEN::MAHJONG_START_COMICS_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_buttonFaces);
    nextButton = fComicNextButton(_buttonFaces);
}

MAHJONG_START_COMICS_SCREEN::~MAHJONG_START_COMICS_SCREEN() {
    fReleasePictures();
    nextButton.reset();
}

// Sprites go first, because the note shows the target's texture and the others show subscribed
// ones. Everything is left null or empty, so the next page can be built at once and a repeated
// call finds nothing to free.
void MAHJONG_START_COMICS_SCREEN::fReleasePictures() {
    for (auto& picture : pictures) picture.reset();
    note.reset();
    if (target && gRender) gRender->fFreeTarget(target);
    target = nullptr;
    fUnsubscribeAll(_pictures);
}

void MAHJONG_START_COMICS_SCREEN::fEnter(int from) {
    fBuildPageOne();
    step = 1;
}

void MAHJONG_START_COMICS_SCREEN::fBuildPageOne() {
    fReleasePictures();
    // The fade works through a raw pointer to a picture, which may be one of those just destroyed.
    fade.active = false;
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    nextButton->fSetState(BUTTON_IDLE);
    // Idle but transparent: the button fades in last, and fUpdate ignores it until it is opaque.
    fSetAlpha(*nextButton->sprite, 0);
    pictures[0] = fPicture("Comic1.png", TOP_LEFT, 1.0f, 1.0f, _pictures);
    pictures[1] = fPicture("Comic2.png", TOP_RIGHT, w, 1.0f, _pictures);
    pictures[2] = fPicture("Comic3.png", BOTTOM_RIGHT, w + 1.0f, h - 1.0f, _pictures);
    // The greeting is written once into a picture of its own and shown turned, as a note on Comic2.
    target = gRender ? gRender->fCreateTarget(static_cast<int>(w), static_cast<int>(h)) : nullptr;
    // Without a target the page plays on with no note; fUpdate and fDraw both test for that.
    if (!target) return;
    note = std::make_unique<KC_SPRITE>(target->texture);
    note->fSetPivot(CENTRE);
    note->fSetScale(NOTE_SCALE, NOTE_SCALE);
    note->fSetRotation(NOTE_ANGLE);
    // The target's middle lands on the words' place on the note: NOTE_TEXT_UP above its middle,
    // turned with it.
    note->fSetPosition(NOTE_X - NOTE_TEXT_UP * std::sin(-NOTE_ANGLE), NOTE_Y - NOTE_TEXT_UP * std::cos(NOTE_ANGLE));
    fDrawGreeting();
}

void MAHJONG_START_COMICS_SCREEN::fDrawGreeting() {
    KC_FONT* font = manager.boldFont.get();
    // Stored before the early return, so a greeting that could not be drawn is not tried again
    // each frame, only when the handle changes.
    _drawnHandle = target->texture->handle;
    if (!font || !font->pageSprite || gRender->fBeginTarget(target) != 1) return;
    // The bold font, larger and wider apart, its lines centred and black, just for the note: as
    // large as the words' part of the note allows, up to CAPTION_SCALE.
    const std::u16string greeting = fWithPlayerName(manager.fText("start_comics_text"), manager.player.name);
    // The font is the manager's shared one, so tracking, alignment, colour and parent are all put
    // back at the end. The block is measured after this line, with the wider tracking in force.
    font->fSetTracking(font->tracking + CAPTION_TRACKING);
    const float wide = font->fBlockWidthW(greeting.c_str()), high = font->fBlockHeightW(greeting.c_str());
    captionScale = CAPTION_SCALE;
    // The target is shown at NOTE_SCALE, so the room on the note is divided by it to get target
    // pixels. With 300 of room, a note scale of 0.5 and words 1000 wide, the scale is at most 300
    // / 0.5 / 1000 = 0.6.
    if (wide > 0.0f) captionScale = std::min(captionScale, NOTE_TEXT_W / NOTE_SCALE / wide);
    if (high > 0.0f) captionScale = std::min(captionScale, NOTE_TEXT_H / NOTE_SCALE / high);
    KC_TRANSFORM caption;
    const float w = static_cast<float>(target->width), h = static_cast<float>(target->height);
    // Half the scaled height above the middle: in a target 600 high, words 200 high at scale 0.6
    // start at 300 - 60 = 240 and end at 360.
    caption.fSetPosition(w / 2.0f, h / 2.0f - high * captionScale / 2.0f);
    caption.fSetScale(captionScale, captionScale);
    font->pageSprite->node->parent = &caption;
    font->fSetAlignment(TOP);
    font->fSetColor(0xFF000000u);
    // Top-centred lines hang from their first glyph's middle, half a line under the block's top,
    // and start half a glyph left of their measured start: moved back, they stand in the middle.
    font->fDrawTextW(font->fGlyphPivotX(), static_cast<float>(font->lineHeight) / 2.0f, greeting.c_str());
    gRender->fEndTarget();
    // The parent is a local of this method, so the link must be cut before returning.
    font->pageSprite->node->parent = nullptr;
    font->fSetTracking(font->tracking - CAPTION_TRACKING);
    font->fSetAlignment(CENTRE);
    font->fSetColor(fGetConsts()->goldenColor);
}

// Starts at most one fade, on the first picture still at alpha 0, and on the button once no
// picture is. Called whenever no fade is running, it brings in Comic1, Comic2, Comic3 and the
// button one after another; after that it does nothing.
void MAHJONG_START_COMICS_SCREEN::fFadeInNextPiece() {
    const float time = fGetConsts()->comicsFadeinSpeed;
    for (auto& picture : pictures)
        if (picture && fClear(*picture)) {
            fade.fStart(picture.get(), true, time);
            return;
        }
    if (fClear(*nextButton->sprite)) fade.fStart(nextButton->sprite, true, time);
}

int MAHJONG_START_COMICS_SCREEN::fUpdate() {
    fade.fUpdate(gFrameDelta);
    // No click is read and no step taken while a fade runs, so a second click cannot restart the
    // darkening.
    if (fade.active || manager.screenFade.active) return 0;
    KC_SPRITE& mask = *manager.blackMask;
    if (step == 1) {
        // A reset of the device loses the target's contents: the greeting is written again.
        if (target && target->texture->handle != _drawnHandle) {
            fDrawGreeting();
            // fDraw leaves the note out while its texture is not the target's, so the new one must
            // be set here.
            note->fSetTexture(target->texture);
        }
        // On page one an opaque mask with no fade running means the page was turned. Step 2 then
        // falls through to the next block, which builds page two in the same frame.
        if (fClear(mask)) fFadeInNextPiece();
        if (fOpaque(mask))
            step = 2;
        else if (fade.active)
            return 0;
    }
    if (step == 2 && fOpaque(mask)) {
        // Page two: the hall of six doors, shown as the mask lifts.
        const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
        // Frees the note and its target too; from here only pictures[0] is in use.
        fReleasePictures();
        pictures[0] = fPicture("Comic1-2.jpg", CENTRE, w / 2.0f, h / 2.0f, _pictures);
        fSetAlpha(*pictures[0], OPAQUE);
        manager.screenFade.fStart(&mask, false, manager.times.fadeTime);
        return 0;
    }
    if (step == 3 && fOpaque(mask)) {
        fReleasePictures();
        manager.screenFade.fStart(&mask, false, fGetConsts()->comicsFadeinSpeed);
        // Saved while the screen is black, and only after both pages, so leaving the game earlier
        // leaves the flag unset.
        manager.player.seenStartComics = true;
        manager.player.fSave();
        manager.nextScreen = manager.fRoute(PACKS_SCREEN);
        manager.loadMenus();
        return 0;
    }
    // Enter and Escape do nothing here: only the button, once it is fully shown, turns the page.
    if (step < 3 && fOpaque(*nextButton->sprite) && nextButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        // A click on page one keeps step at 1, and the opaque mask makes it 2. A click on page two
        // must make it 3 at once, or the opaque mask would build page two again.
        if (step >= 2) ++step;
        manager.screenFade.fStart(&mask, true, fGetConsts()->comicsFadeinSpeed);
    }
    return 0;
}

// Offers the button under the same conditions in which fUpdate would accept a click on it.
void MAHJONG_START_COMICS_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (step < 3 && !fade.active && !manager.screenFade.active && fOpaque(*nextButton->sprite)) order.fAdd(*nextButton);
}

void MAHJONG_START_COMICS_SCREEN::fDraw() {
    if (step == 1) {
        if (pictures[0]) pictures[0]->fDraw();
        if (pictures[1]) pictures[1]->fDraw();
        // The note fades in with the picture it lies on.
        if (note && pictures[1] && target && note->texture == target->texture) {
            note->fSetColor(pictures[1]->fGetCornerColor(0));
            note->fDraw();
        }
        // Drawn after the note, so Comic3 covers it where they overlap.
        if (pictures[2]) pictures[2]->fDraw();
    } else if (pictures[0]) {
        pictures[0]->fDraw();
    }
    nextButton->fDraw();
}

// ------------------------------------------------------------------------------- the closing comic

MAHJONG_END_COMIC_SCREEN::MAHJONG_END_COMIC_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_buttonFaces);
    nextButton = fComicNextButton(_buttonFaces);
}

// The picture and the button are destroyed before the textures they show are given up.
MAHJONG_END_COMIC_SCREEN::~MAHJONG_END_COMIC_SCREEN() {
    picture.reset();
    nextButton.reset();
    fUnsubscribeAll(_picture);
}

// The page's picture is loaded on entry and released in fLeave, so its texture is held only while
// the screen is on.
void MAHJONG_END_COMIC_SCREEN::fEnter(int from) {
    leaving = false;
    picture = fPicture("Comic_finish.jpg", CENTRE, fWindowWidth() / 2.0f, fWindowHeight() / 2.0f, _picture);
    fSetAlpha(*picture, OPAQUE);
    nextButton->fSetState(BUTTON_IDLE);
    // The board has slid away; the page comes up out of black.
    manager.screenFade.fStart(manager.blackMask.get(), false, manager.times.fadeTime);
}

void MAHJONG_END_COMIC_SCREEN::fLeave(int to) {
    picture.reset();
    fUnsubscribeAll(_picture);
}

int MAHJONG_END_COMIC_SCREEN::fUpdate() {
    if (manager.screenFade.active) return 0;
    KC_SPRITE& mask = *manager.blackMask;
    // Second half of the click below: the mask has finished darkening, so the flag is saved and
    // the screen changed unseen.
    if (leaving) {
        if (!fOpaque(mask)) return 0;
        leaving = false;
        manager.player.seenEndComics = true;
        manager.player.fSave();
        manager.screenFade.fStart(&mask, false, manager.times.fadeTime);
        manager.nextScreen = manager.fRoute(PACKS_SCREEN);
        manager.loadMenus();
        return 0;
    }
    if (nextButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        manager.screenFade.fStart(&mask, true, manager.times.fadeTime);
        // Keeps the button out of fUpdate and the focus order until the screen has changed.
        leaving = true;
    }
    return 0;
}

void MAHJONG_END_COMIC_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (!leaving && !manager.screenFade.active) order.fAdd(*nextButton);
}

// Both fonts are shared, so each gets its golden colour back after the red words. A missing font
// only drops its own line.
void MAHJONG_END_COMIC_SCREEN::fDraw() {
    if (picture) picture->fDraw();
    nextButton->fDraw();
    const uint32_t golden = fGetConsts()->goldenColor;
    const std::u16string& name = manager.player.name;
    if (KC_FONT* bold = manager.boldFont.get()) {
        bold->fSetColor(RED);
        bold->fDrawTextW(TEXT_X, NAME_Y, fWithPlayerName(manager.fText("end_comics_player_name"), name).c_str());
        bold->fSetColor(golden);
    }
    if (KC_FONT* regular = manager.regularFont.get()) {
        regular->fSetColor(RED);
        regular->fDrawTextW(TEXT_X, FAREWELL_Y, manager.fText("end_comics_text").c_str());
        regular->fSetColor(golden);
    }
}
