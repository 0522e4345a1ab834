#pragma once
// MAHJONG_INTRO, what shows while the game manager loads: the two splashes for a second each, then
// the title picture with the loading percentage. Its clock runs on the frame delta, which it cuts
// to 0.13 s for the whole frame so that a slow loading step does not skip the splashes. It owns its
// sprites and font and gives its pictures back when destroyed.
#include <memory>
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
    static constexpr float RUN_TIME = 2.0f;  // the intro lasts at least this long

    // strings: the string table that names the font files.
    explicit MAHJONG_INTRO(const KOR::KC_LOCMAN& strings);
    ~MAHJONG_INTRO();
    MAHJONG_INTRO(const MAHJONG_INTRO&) = delete;
    MAHJONG_INTRO& operator=(const MAHJONG_INTRO&) = delete;

    void fUpdate();
    void fDraw(int percent);
    // True once it ran its time and the loading is complete (above 99 %).
    bool fDone(int percent) const { return clock >= RUN_TIME && percent > 99; }

    float clock = 0.0f;
    std::unique_ptr<KOR::KC_SPRITE> splash1, splash2;  // null when the picture is missing
    std::unique_ptr<KOR::KC_SPRITE> title;
    std::unique_ptr<KOR::KC_FONT> font;

private:
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
