#pragma once
// MAHJONG_INTRO, what shows while the game manager loads: the two splashes for a second each, then,
// should the loading not be done yet, the title picture with the loading percentage. It lasts two
// seconds, by its clock or by the time that passed, whichever comes first, and ends sooner when
// the player presses a key or a mouse button; never before the loading is complete. Its clock runs
// on the frame delta, which it cuts to 0.13 s for the whole frame so that a slow loading step does
// not skip a splash. A brief intro (a start straight into the editor or a level) shows the
// percentage alone and ends with the loading. The words of the splashes and of the title picture are
// written over them in the language of the string table. The intro clip is the title screen's. The
// intro owns its sprites and fonts and gives them back when destroyed.
#include <memory>
#include <string>
#include <vector>

namespace KOR {
class KC_FONT;
class KC_LOCMAN;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_INTRO {
public:
    static constexpr float LONGEST_FRAME = 0.13f;
    static constexpr float SPLASH_TIME = 1.0f;
    static constexpr float RUN_TIME = 2.0f;  // the intro lasts this long unless it is skipped

    // strings: the string table of the language shown, which names the font files. brief: no
    // splashes and no title picture.
    MAHJONG_INTRO(const KOR::KC_LOCMAN& strings, bool brief);
    ~MAHJONG_INTRO();
    MAHJONG_INTRO(const MAHJONG_INTRO&) = delete;
    MAHJONG_INTRO& operator=(const MAHJONG_INTRO&) = delete;

    void fUpdate();
    void fDraw(int percent);
    // True once the loading is complete (above 99 %) and the intro has had its time, was skipped or
    // is brief.
    bool fDone(int percent) const;

    float clock = 0.0f;    // the cut frame deltas
    float elapsed = 0.0f;  // the time that passed since the first update, uncut
    bool updated = false;  // the first update's delta also holds the start-up before the window showed
    bool skipped = false;  // a key or a mouse button was pressed
    bool brief = false;
    std::unique_ptr<KOR::KC_SPRITE> splash1, splash2;  // null when the picture is missing
    std::unique_ptr<KOR::KC_SPRITE> title;             // null when brief
    std::unique_ptr<KOR::KC_FONT> font;           // the bold font: the percentage and the title's words
    std::unique_ptr<KOR::KC_FONT> splashFont;     // the regular font: the splashes' words
    std::u16string studioWords, engineWords, titleWords;

private:
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
