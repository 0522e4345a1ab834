#pragma once
// The two comic screens of the career. The opening comic (START_COMICS_SCREEN) greets a player who
// has not seen it: page one lays three pictures and the greeting, written into a render target and
// turned like a note, fading in one after the other; page two is the hall of six doors; the next
// button (only once it is fully shown) turns the page behind the black mask, and after the last page
// the seen flag is saved with the profile and the packs follow. The closing comic
// (END_COMICS_SCREEN) is one page after the last level of the last pack, with the player's name and
// a farewell in red; its next button saves its seen flag and leads to the packs. Each screen owns
// its pictures and its button; the black mask is the manager's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/transform.h"
#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_SPRITE;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
struct KC_RENDER_TARGET;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

class MAHJONG_START_COMICS_SCREEN : public MAHJONG_SCREEN {
public:
    // The greeting is written in the middle of the render target, in the bold font at most half as
    // large again and wider apart, smaller when it would not fit the note.
    static constexpr float CAPTION_SCALE = 1.5f;
    static constexpr int CAPTION_TRACKING = 5;  // added to the bold font's
    // The parchment note of Comic2 (tools/forge/LAYOUT.md): its middle on the screen, its turn, and
    // the part of it the words may take (NOTE_TEXT_W x NOTE_TEXT_H, NOTE_TEXT_UP above its middle,
    // clear of its border, the blossoms along its top and the seal in its corner).
    static constexpr float NOTE_X = 761.0f, NOTE_Y = 201.0f, NOTE_ANGLE = -0.235f;
    static constexpr float NOTE_TEXT_W = 372.0f, NOTE_TEXT_H = 146.0f, NOTE_TEXT_UP = 12.0f;
    // The target is shown at half its size, so its pixels are as fine as the screen's at the font's size.
    static constexpr float NOTE_SCALE = 0.5f;
    static constexpr int PAGES = 2;

    explicit MAHJONG_START_COMICS_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_START_COMICS_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The next button, once it is fully shown.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Builds page one, every piece transparent, and the greeting with the player's name.
    void fEnter(int from) override;

    MAHJONG_GAME_MANAGER& manager;
    int step = 1;  // 1: the first page; 2: the second; 3: done, on to the packs
    std::unique_ptr<KOR::KC_PUSH_BUTTON> nextButton;
    std::unique_ptr<KOR::KC_SPRITE> pictures[3];  // page one's three; page two reuses the first
    std::unique_ptr<KOR::KC_SPRITE> note;         // the greeting's render target, turned
    KOR::KC_RENDER_TARGET* target = nullptr;
    float captionScale = CAPTION_SCALE;  // the scale the greeting was written at
    MAHJONG_FADE fade;                   // the piece fading in now

private:
    void fBuildPageOne();
    void fDrawGreeting();
    void fReleasePictures();
    void fFadeInNextPiece();
    std::vector<KOR::KC_TEXTURE*> _pictures;
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;  // the button's strip: the button gives it back itself
    unsigned _drawnHandle = 0;                   // the target's texture the greeting was drawn into
};

class MAHJONG_END_COMIC_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float TEXT_X = 638.0f, NAME_Y = 356.0f, FAREWELL_Y = 420.0f;  // on the scroll
    static constexpr uint32_t RED = 0xFFFF0000u;

    explicit MAHJONG_END_COMIC_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_END_COMIC_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The next button.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    void fEnter(int from) override;
    void fLeave(int to) override;

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> nextButton;
    std::unique_ptr<KOR::KC_SPRITE> picture;
    bool leaving = false;  // next clicked: the mask darkens, then the packs

private:
    std::vector<KOR::KC_TEXTURE*> _picture;
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;  // the button's strip: the button gives it back itself
};

// The comics' next button, bottom right of the window; its face is listed in faces to be put away
// while the comic is not shown (the button gives it back when it goes).
std::unique_ptr<KOR::KC_PUSH_BUTTON> fComicNextButton(std::vector<KOR::KC_TEXTURE*>& faces);
// A comic's text with the player's name where its "%ls" stands. The name goes in as it is: it is
// never read as a format, so a name like "%s%n" shows as typed.
std::u16string fWithPlayerName(const std::u16string& text, const std::u16string& name);
