#pragma once
// How the screens take their pictures: subscriptions through the resource loader, remembered in a
// list the owner gives back when it is destroyed, and the few sprite shapes every screen makes.
// Without a resource loader (tests of the flow alone) every picture is the render device's default
// texture, or none.
#include <memory>
#include <vector>

namespace KOR {
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

// The picture, subscribed; remembered in subscriptions when given.
KOR::KC_TEXTURE* fSubscribe(const char* name, std::vector<KOR::KC_TEXTURE*>* subscriptions = nullptr);
inline KOR::KC_TEXTURE* fSubscribe(const char* name, std::vector<KOR::KC_TEXTURE*>& subscriptions) {
    return fSubscribe(name, &subscriptions);
}
// Gives every remembered picture back and empties the list.
void fUnsubscribeAll(std::vector<KOR::KC_TEXTURE*>& subscriptions);
// True when the texture is the render device's stand-in for a picture that could not be made.
bool fIsMissing(const KOR::KC_TEXTURE* texture);

// The picture with its pivot at its centre.
std::unique_ptr<KOR::KC_SPRITE> fCentredSprite(const char* name, std::vector<KOR::KC_TEXTURE*>& subscriptions);
// One frame of a picture cut into columns x rows frames: sized to a frame, pivot at its centre,
// showing frame 0 (fSetFrame picks another).
std::unique_ptr<KOR::KC_SPRITE> fFrameSprite(const char* name, int columns, int rows,
                                             std::vector<KOR::KC_TEXTURE*>& subscriptions);
// The picture stretched over the whole window and centred on it.
std::unique_ptr<KOR::KC_SPRITE> fWindowBackdrop(const char* name, std::vector<KOR::KC_TEXTURE*>& subscriptions);

// The logical window size the game draws in.
int fWindowWidth();
int fWindowHeight();

namespace KOR {
class KC_FONT;
class KC_LOCMAN;
}  // namespace KOR
class MAHJONG_SCREEN;

// One more subscription on a font's page, kept in subscriptions: a screen that draws with a font the
// manager made holds the page while it is shown, so that the page need not stay loaded for good.
void fHoldFontPage(const KOR::KC_FONT* font, std::vector<KOR::KC_TEXTURE*>& subscriptions);
// A bitmap font whose description and page picture are named by two string-table keys (so each
// language can bring its own font), with the given tracking, alignment 0 and the golden colour.
// The page is remembered in subscriptions.
std::unique_ptr<KOR::KC_FONT> fMakeGameFont(const KOR::KC_LOCMAN& strings, const char* descriptionKey,
                                            const char* pageKey, int tracking,
                                            std::vector<KOR::KC_TEXTURE*>& subscriptions);
// The same into an existing font, replacing what it held, so that whoever points at it keeps it.
void fLoadGameFont(KOR::KC_FONT& font, const KOR::KC_LOCMAN& strings, const char* descriptionKey, const char* pageKey,
                   int tracking, std::vector<KOR::KC_TEXTURE*>& subscriptions);
// A font loaded again, in place, from the files the string table names now (another language); the
// holders that held its old page (fHoldFontPage, or their own font's) hold the new one instead.
void fReloadGameFont(KOR::KC_FONT& font, const KOR::KC_LOCMAN& strings, const char* descriptionKey,
                     const char* pageKey, int tracking, const std::vector<MAHJONG_SCREEN*>& holders);
// Draws one line of text in a game font (alignment 0) with the middle of its line on (x, y), as a
// label on a button or plate wants it: the alignment sets a single line a quarter of a line high.
void fDrawLineCentred(KOR::KC_FONT& font, float x, float y, const char16_t* text);
