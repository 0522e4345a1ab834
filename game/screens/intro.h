#pragma once
// MAHJONG_INTRO, what shows while the game manager loads: the two splashes for a second each, then
// the title picture with the loading percentage. When the intro clip is there, it plays in place of
// the still title picture, and the intro lasts until the clip ends or the player presses a key or a
// mouse button. Its clock runs on the frame delta, which it cuts to 0.13 s for the whole frame so
// that a slow loading step does not skip the splashes. It owns its sprites, font and clip and gives
// them back when destroyed.
#include <memory>
#include <vector>

namespace KOR {
class KC_FONT;
class KC_LOCMAN;
class KC_SPRITE;
class KC_VIDEO;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_INTRO {
public:
    static constexpr float LONGEST_FRAME = 0.13f;
    static constexpr float SPLASH_TIME = 1.0f;
    static constexpr float RUN_TIME = 2.0f;  // the intro lasts at least this long
    static constexpr const char* CLIP = "intro.ogv";

    // strings: the string table that names the font files.
    explicit MAHJONG_INTRO(const KOR::KC_LOCMAN& strings);
    ~MAHJONG_INTRO();
    MAHJONG_INTRO(const MAHJONG_INTRO&) = delete;
    MAHJONG_INTRO& operator=(const MAHJONG_INTRO&) = delete;

    void fUpdate();
    void fDraw(int percent);
    // True once it ran its time, the clip (if any) ended or was skipped, and the loading is complete
    // (above 99 %).
    bool fDone(int percent) const { return clock >= RUN_TIME && !fClipPlaying() && percent > 99; }
    bool fClipPlaying() const;

    float clock = 0.0f;
    KOR::KC_VIDEO* clip = nullptr;                // null without a clip
    std::unique_ptr<KOR::KC_SPRITE> clipPicture;  // the clip's texture, window-sized
    bool clipStarted = false;
    bool skipped = false;
    std::unique_ptr<KOR::KC_SPRITE> splash1, splash2;  // null when the picture is missing
    std::unique_ptr<KOR::KC_SPRITE> title;
    std::unique_ptr<KOR::KC_FONT> font;

private:
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
