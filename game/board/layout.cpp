// Construction, the tile-set images, grid geometry and the board's draw pass.
#include "game/board/layout.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/motion.h"
#include "game/board/tile_metrics.h"

using KOR::KC_SPRITE;
using KOR::KC_TEXTURE;
using KOR::KC_VEC2;

namespace {
// The tile picture is a grid of 9 x 6 equal frames, numbered from 0. Chip types below TILE_TYPES
// index the faces directly, so these numbers and the picture's arrangement must change together.
constexpr int SHEET_COLUMNS = 9;
constexpr int SHEET_ROWS = 6;
constexpr int FRAME_NORMAL = 42;
constexpr int FRAME_BONUS = 43;
constexpr int FRAME_SPECIAL = 44;
// Used twice: as the shadow at the frame's own size, and as the dark overlay stretched to the size
// of a tile's body.
constexpr int FRAME_SHADOW = 45;
constexpr int FONT_BUFFER = 256;

// A centred single-frame sprite cut from the tile picture.
void fCutFrame(std::unique_ptr<KC_SPRITE>& sprite, KC_TEXTURE* texture, int frame, float w, float h) {
    // An existing sprite is re-pointed rather than replaced, so raw pointers to it stay valid when
    // the tile set changes.
    if (!sprite)
        sprite = std::make_unique<KC_SPRITE>(texture);
    else
        sprite->fSetTexture(texture);
    sprite->fSetSize(w, h);
    sprite->fSetFrame(SHEET_COLUMNS, SHEET_ROWS, frame);
    sprite->fSetPivot(0);
}

// An image from the resource loader, remembered for unsubscription unless it is the render
// device's stand-in for a missing picture (which nobody subscribes to).
KC_TEXTURE* fSubscribe(const char* name, std::vector<KC_TEXTURE*>& subscriptions) {
    KC_TEXTURE* texture = KOR::gLoader->fSubscribeImage(name);
    // A texture left out of the list is still returned and can be drawn; the caller merely has
    // nothing to give back for it.
    if (texture && !(KOR::gRender && texture == KOR::gRender->defaultTexture)) subscriptions.push_back(texture);
    return texture;
}

// A centred sprite of a whole picture from the resource loader, sized w x h.
std::unique_ptr<KC_SPRITE> fLoadedSprite(const char* name, float w, float h, std::vector<KC_TEXTURE*>& subscriptions) {
    KC_TEXTURE* texture = fSubscribe(name, subscriptions);
    auto sprite = std::make_unique<KC_SPRITE>(texture);
    sprite->fSetSize(w, h);
    sprite->fSetPivot(0);
    return sprite;
}
}  // namespace

// Static, so it outlives a layout and carries over to the next one in the same process.
float MAHJONG_LAYOUT::speedUp = 0.0f;

MAHJONG_LAYOUT::MAHJONG_LAYOUT() {
    effects.alphaAdditive = 75;  // the hover glow before fx_params.xml is first read
    fComputeOrigin();
}

// The tile set comes first because loading it fills gTileMetrics, from which both the origin and
// the marker's size are worked out.
MAHJONG_LAYOUT::MAHJONG_LAYOUT(const std::string& tileSet, MAHJONG_PLAYER* player, bool editorMode,
                               KC_SPRITE* pauseOverlay)
    : editorMode(editorMode), pauseOverlay(pauseOverlay), player(player) {
    effects.alphaAdditive = 75;
    fLoadTileSet(tileSet);
    fComputeOrigin();
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    // Without a loader the marker, the key cursor and the font stay null, which is why fDrawBoard
    // tests the first two before drawing them.
    if (KOR::gLoader) {
        marker = fLoadedSprite("Board.png", static_cast<float>(m.sizeX + m.layer_offsetX), static_cast<float>(m.sizeY),
                               subscriptions);
        cursorFrame = std::make_unique<KC_SPRITE>(fSubscribe("Tile_cursor.png", subscriptions));
        cursorFrame->fSetPivot(0);
        KC_TEXTURE* page = fSubscribe("TrebuchetMSREGULAR_0.png", subscriptions);
        font = std::make_unique<KOR::KC_FONT>();
        const pugi::xml_document* description = KOR::gLoader->fLoadXml("TrebuchetMSREGULAR.fnt");
        font->fInitFromDocument(description, page, FONT_BUFFER);
        KOR::gLoader->fUnscribeXml(description);
        font->fSetColor(0xFFFFFFFF);
        font->fSetTracking(font->tracking - 10);
    }
    if (pauseOverlay) {
        pauseOverlay->fSetSize(static_cast<float>(fPictureWidth()), static_cast<float>(fPictureHeight()));
        pauseOverlay->fSetPivot(0);
        // White with zero alpha: the overlay begins invisible, and a fade has to raise its alpha
        // before it shows.
        pauseOverlay->fSetColor(0x00FFFFFF);
        pauseOverlay->fSetPosition(static_cast<float>(fPictureWidth() / 2), static_cast<float>(fPictureHeight() / 2));
    }
}

// Each entry in subscriptions is given back once. The tile picture is held apart from them because
// it alone is exchanged while the layout lives.
MAHJONG_LAYOUT::~MAHJONG_LAYOUT() {
    fDeleteChips();
    if (KOR::gLoader) {
        for (KC_TEXTURE* texture : subscriptions) KOR::gLoader->fUnscribeImage(texture);
        if (tileTexture) KOR::gLoader->fUnscribeImage(tileTexture);
    }
}

// Leaves highestLevel as it was, so a caller that empties the board for good resets that itself.
void MAHJONG_LAYOUT::fDeleteChips() {
    for (MAHJONG_CHIP* chip : chips) delete chip;
    chips.clear();
    dealOrder.clear();
    // These are plain pointers into the deleted chips and would dangle if one were missed.
    hovered = selected = cursor = hintFirst = hintSecond = takenFirst = takenSecond = nullptr;
}

// Works through the addresses of the fields so that one loop can null them all. A new field that
// points at a chip on the board belongs in this list and in fDeleteChips.
void MAHJONG_LAYOUT::fForgetChip(const MAHJONG_CHIP* chip) {
    for (MAHJONG_CHIP** ref : {&hovered, &selected, &cursor, &hintFirst, &hintSecond, &takenFirst, &takenSecond})
        if (*ref == chip) *ref = nullptr;
    // Only this chip leaves the sequence; its partner's entry stays until that chip is erased too.
    dealOrder.erase(std::remove(dealOrder.begin(), dealOrder.end(), chip), dealOrder.end());
}

// The chip is unlisted and forgotten before it is deleted, so no reference outlives it. Erasing
// shifts the vector, so a loop over chips must not simply carry on after calling this.
void MAHJONG_LAYOUT::fEraseChip(MAHJONG_CHIP* chip) {
    const auto it = std::find(chips.begin(), chips.end(), chip);
    if (it == chips.end()) return;
    chips.erase(it);
    fForgetChip(chip);
    delete chip;
}

// Without an application the picture counts as 1024 x 768, so boards built in code still get a
// usable origin.
int MAHJONG_LAYOUT::fPictureWidth() const { return KOR::gApp ? KOR::gApp->resolutionWidth : 1024; }
int MAHJONG_LAYOUT::fPictureHeight() const { return KOR::gApp ? KOR::gApp->resolutionHeight : 768; }

// Overwrites the global gTileMetrics but recomputes neither the origin nor the positions of
// existing chips. A caller that switches to a set with other metrics has to see to those
// afterwards.
KC_TEXTURE* MAHJONG_LAYOUT::fLoadTileSet(const std::string& setName) {
    if (!KOR::gLoader) {
        KOR::fLog("tile set " + setName + " needs the resource loader");
        return nullptr;
    }
    const pugi::xml_document* sets = KOR::gLoader->fLoadXml("tiles.xml");
    std::string picture = fReadTileSet(sets, setName, gTileMetrics);
    if (picture.empty() && setName != DEFAULT_TILE_SET) {
        // The name comes from player.xml, which a player can edit: an unknown set must not leave
        // the board invisible.
        KOR::fLog("tile set \"" + setName + "\" not found in tiles.xml: the default set " + DEFAULT_TILE_SET +
                  " is used");
        picture = fReadTileSet(sets, DEFAULT_TILE_SET, gTileMetrics);
    }
    if (sets) KOR::gLoader->fUnscribeXml(sets);
    // A list of at most one entry, used to learn whether fSubscribe really took a subscription or
    // returned the default texture.
    std::vector<KC_TEXTURE*> held;
    KC_TEXTURE* texture = picture.empty() ? nullptr : fSubscribe(picture.c_str(), held);
    if (!texture) KOR::fLog("tile set " + setName + " not found in tiles.xml");
    // The old picture is given back only after the new one has been requested.
    if (tileTexture) KOR::gLoader->fUnscribeImage(tileTexture);
    tileTexture = held.empty() ? nullptr : texture;  // what the layout gives back later
    // One frame's size follows from the picture: 900 x 720 pixels give frames of 100 x 120.
    // Without a texture it is 0 x 0.
    const float frameW = texture ? static_cast<float>(texture->size.x / SHEET_COLUMNS) : 0.0f;
    const float frameH = texture ? static_cast<float>(texture->size.y / SHEET_ROWS) : 0.0f;
    if (!faceSprite)
        faceSprite = std::make_unique<KC_SPRITE>(texture);
    else
        faceSprite->fSetTexture(texture);
    // The face keeps the whole picture; each chip picks its frame just before it is drawn.
    faceSprite->fSetSize(frameW, frameH);
    faceSprite->fSetPivot(0);
    // Bodies, shadow and dark overlay come from the same picture, so they change with the set too.
    fCutFrame(bodyNormal, texture, FRAME_NORMAL, frameW, frameH);
    fCutFrame(bodyBonus, texture, FRAME_BONUS, frameW, frameH);
    fCutFrame(bodySpecial, texture, FRAME_SPECIAL, frameW, frameH);
    fCutFrame(shadow, texture, FRAME_SHADOW, frameW, frameH);
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    // The first load starts the overlay at zero alpha. A repeat load puts back the colour it had,
    // so changing the set neither shows nor hides the shade.
    const uint32_t darkColor = darkOverlay ? darkOverlay->fGetCornerColor(0) : 0x00FFFFFF;
    fCutFrame(darkOverlay, texture, FRAME_SHADOW, static_cast<float>(m.sizeX + m.layer_offsetX + 1),
              static_cast<float>(m.sizeY + 10));
    darkOverlay->fSetColor(darkColor);
    // Made once only: these pictures do not come from the set, and a second pass would subscribe
    // to them again.
    if (editorMode && !editorEmpty) {
        editorEmpty = fLoadedSprite("data/editor/ empty-chip.png", static_cast<float>(m.sizeX),
                                    static_cast<float>(m.sizeY), subscriptions);
        editorFree = fLoadedSprite("data/editor/ free-chip.png", static_cast<float>(m.sizeX),
                                   static_cast<float>(m.sizeY), subscriptions);
    }
    return texture;
}

// Centres the board in whole-tile steps, and every division here truncates. With a width of 1024,
// sizeX 60 and 12 columns: 1024 / 60 is 17, half of it 8, less 6 leaves 2 tiles, so origin.x is 30
// + 120 + 6 = 156. The leading half tile makes the origin the centre of the tile at (0, 0), not
// its corner.
void MAHJONG_LAYOUT::fComputeOrigin() {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    // Metrics not yet loaded would divide by zero below.
    if (m.sizeX <= 0 || m.sizeY <= 0) {
        origin = KC_VEC2(0.0f, 0.0f);
        return;
    }
    const int w = fPictureWidth(), h = fPictureHeight();
    origin.x = static_cast<float>(m.sizeX / 2 + m.sizeX * ((w / m.sizeX) / 2 - m.columns / 2) + 6);
    origin.y = static_cast<float>(m.sizeY / 2 + m.sizeY * ((h / m.sizeY) / 2 - m.rows / 2) - 13);
}

// The step is half a tile rounded down: with origin.x 156 and sizeX 60, posx 3 gives 156 + 3 * 30
// = 246. The result is a board point, before any zoom.
KC_VEC2 MAHJONG_LAYOUT::fGridToScreen(float posx, float posy) const {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    return {origin.x + posx * static_cast<float>(m.sizeX / 2), origin.y + posy * static_cast<float>(m.sizeY / 2)};
}

// Uses the same rounded-down halves as fGridToScreen, so the two are inverses: 246 / 30 - 156 / 30
// is 3 again. The result is not rounded to the grid, the point must already be free of zoom, and
// both tile sizes must be at least 2.
KC_VEC2 MAHJONG_LAYOUT::fScreenToGrid(const KC_VEC2& screen) const {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float halfX = static_cast<float>(m.sizeX / 2), halfY = static_cast<float>(m.sizeY / 2);
    return {screen.x / halfX - origin.x / halfX, screen.y / halfY - origin.y / halfY};
}

void MAHJONG_LAYOUT::fFitZoom(bool large) {
    // Reset first, so that each early return below leaves the board unzoomed.
    zoom = 1.0f;
    zoomShift = KC_VEC2(0.0f, 0.0f);
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    if (!large || m.sizeX <= 0 || m.sizeY <= 0) return;
    // The tiles' extent as they are drawn: bodies and faces on their levels, and their shadows.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // Measures homePos, not pos, so tiles that are falling or shaking count where they rest. The
    // result is not kept up to date by itself: call again when tiles, metrics or origin change.
    for (const MAHJONG_CHIP* chip : chips) {
        if (chip->bRemoved) continue;
        // Each level is drawn further right and further up than the one below it.
        const float x = chip->homePos.x + static_cast<float>(chip->level * m.layer_offsetX);
        const float y = chip->homePos.y - static_cast<float>(chip->level * m.layer_offsetY);
        // A shadow widens the extent only on the side it falls to: a positive X offset reaches
        // right, a positive Y offset reaches up.
        left = std::min(left, x - m.sizeX / 2.0f + std::min(0, m.shadow_offsetX));
        right = std::max(right, x + m.sizeX / 2.0f + m.layer_offsetX + std::max(0, m.shadow_offsetX));
        top = std::min(top, y - m.sizeY / 2.0f - m.layer_offsetY - std::max(0, m.shadow_offsetY));
        bottom = std::max(bottom, y + m.sizeY / 2.0f - std::min(0, m.shadow_offsetY));
    }
    // With no tile left the extremes keep their starting values, left far beyond right, and the
    // zoom stays 1. This also keeps the divisions below from a zero extent.
    if (right <= left || bottom <= top) return;
    const float areaW = static_cast<float>(m.sizeX * m.columns), areaH = static_cast<float>(m.sizeY * m.rows);
    // The tighter direction decides. Tiles covering 500 x 320 in an area of 720 x 640 give 1.44
    // and 2.0, so the zoom is 1.44.
    const float fit = std::min({areaW / (right - left), areaH / (bottom - top), MAX_ZOOM});
    // This also catches a fit below 1, so a board wider or taller than its area is not shrunk.
    if (fit < LEAST_ZOOM) return;
    zoom = fit;
    // The tiles' middle lands on the board area's middle.
    const KC_VEC2 middle((left + right) / 2.0f, (top + bottom) / 2.0f);
    // Solves middle * zoom + shift = middle of the area. With origin.x 156, areaW 720, middle.x
    // 500 and zoom 1.44 the shift is 516 - 720 = -204, and 500 * 1.44 - 204 is 516 again.
    zoomShift = KC_VEC2(origin.x + areaW / 2.0f - middle.x * zoom, origin.y + areaH / 2.0f - middle.y * zoom);
}

// The rectangle starts at the origin, the centre of the tile at (0, 0), so it bounds where tile
// centres may lie rather than their outlines.
bool MAHJONG_LAYOUT::fInBoardArea(float x, float y) const {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    return x >= origin.x && y >= origin.y && x <= origin.x + static_cast<float>(m.sizeX * m.columns) &&
           y <= origin.y + static_cast<float>(m.sizeY * m.rows);
}

// The chip borrows the shared face sprite, null on a bare board, and its position is fixed from
// the origin as it is now. highestLevel only grows here.
MAHJONG_CHIP* MAHJONG_LAYOUT::fAddChip(float posx, float posy, int level, bool isbonus, bool isspecial) {
    auto* chip = new MAHJONG_CHIP(faceSprite.get(), fGridToScreen(posx, posy), level, isbonus, isspecial);
    chips.push_back(chip);
    highestLevel = std::max(highestLevel, level);
    return chip;
}

void MAHJONG_LAYOUT::fLoadEffects() {
    if (!KOR::gLoader) return;
    const pugi::xml_document* document = KOR::gLoader->fLoadXml("fx_params.xml");
    if (document) {
        fReadEffects(*document, effects, panelEffects);
        KOR::gLoader->fUnscribeXml(document);
    }
    // Comes after the read, which would otherwise overwrite the shortened times with the file's
    // own.
    gMotion.fShorten(effects);
}

void MAHJONG_LAYOUT::fLoadBalance() {
    if (!KOR::gLoader) return;
    const pugi::xml_document* document = KOR::gLoader->fLoadXml("balance.xml");
    if (!document) return;
    // Reads the entries for the current packId, so that must be set before the call. When the file
    // is missing, balance keeps its values.
    fReadBalance(*document, packId, balance);
    KOR::gLoader->fUnscribeXml(document);
}

// Body, face and overlay sprites are shared between chips, so whatever is set on them for one chip
// has to be set again or undone for the next.
void MAHJONG_LAYOUT::fDrawChip(MAHJONG_CHIP* chip) {
    if (chip->face && chip->face == faceSprite.get() && chip->type >= 0 && chip->type < TILE_TYPES)
        faceSprite->fSetFrame(SHEET_COLUMNS, SHEET_ROWS, chip->type);
    // A tile that is both bonus and special gets the bonus body.
    KC_SPRITE* body = chip->isbonus ? bodyBonus.get() : chip->isspecial ? bodySpecial.get() : bodyNormal.get();
    // Covered tiles get the dark overlay only while the board stands still, and on the high-contrast
    // board they are drawn dim as well, faces and all, whether or not the shade was bought.
    const bool still = !fallIn.active && !tossOut.active;
    const bool blocked = still && !chip->bFreee && !chip->bRemoved;
    const bool dark = blocked && darkOverlay && !darkOverlay->fFadedOut();
    KC_SPRITE* overlay = dark ? darkOverlay.get() : nullptr;
    const bool dim = blocked && highContrast;
    KC_SPRITE* tinted[] = {body, chip->face};
    uint32_t was[2] = {};
    for (int i = 0; i < 2 && dim; ++i)
        if (tinted[i]) {
            // The alpha stays: the special view fades whole levels.
            was[i] = tinted[i]->fGetCornerColor(0);
            // Keeps the alpha byte and replaces the colour: 0x80FFFFFF becomes 0x806E6E6E.
            tinted[i]->fSetColor((was[i] & 0xFF000000u) | (HIGH_CONTRAST_DIM & 0x00FFFFFFu));
        }
    // A shaking tile is drawn beside its place; the rules keep the place itself.
    const KC_VEC2 place = chip->pos;
    chip->pos.x += chip->fShakeOffset();
    chip->fDraw(gTileMetrics, body, chip == hovered || chip == selected, overlay);
    chip->pos = place;
    // Without this the next free tile drawn with the same body or face would come out dim too.
    for (int i = 0; i < 2 && dim; ++i)
        if (tinted[i]) tinted[i]->fSetColor(was[i]);
}

void MAHJONG_LAYOUT::fDrawBoard() {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    // Levels go from the bottom up, so higher tiles cover lower ones. Within a level the order of
    // chips decides what overlaps, so the list must be in painter's order. Everything is drawn at
    // board points; zoom is not applied here.
    for (int level = 0; level <= highestLevel; ++level) {
        // All shadows of a level come before its tiles, so they fall on the levels below and not
        // over neighbours on the same level.
        for (MAHJONG_CHIP* chip : chips)
            if (chip->level == level && !chip->returning) chip->fDrawShadow(m, shadow.get());
        for (MAHJONG_CHIP* chip : chips) {
            // Tiles flying back are left to the last pass, or they would also be drawn under the
            // levels above.
            if (chip->level != level || chip->returning) continue;
            fDrawChip(chip);
            // Drawn straight after its tile, so tiles later in the list and on higher levels can
            // still cover the marker.
            if (chip == selected && marker) {
                const KC_VEC2 at = chip->fFacePosition(m);
                marker->fDrawAt(at.x, at.y);
            }
        }
    }
    // The keys' cursor over every tile of the board, so that no neighbour hides it; it goes round
    // the whole tile and leaves the face clear.
    if (cursorShown && keysOnBoard && cursor && cursorFrame && !fallIn.active && !tossOut.active) {
        // Half the layer offset moves the frame from the body's centre to the middle of the tile
        // including its visible edge.
        const KC_VEC2 body = cursor->fBodyPosition(m);
        cursorFrame->fDrawAt(body.x + m.layer_offsetX / 2.0f, body.y - m.layer_offsetY / 2.0f);
    }
    // Flying tiles, off or back, pass over the board.
    for (MAHJONG_CHIP* chip : chips)
        if (chip->fInFlight()) fDrawChip(chip);
    // Last, so that it covers the flying tiles as well.
    if (pauseOverlay && !pauseOverlay->fFadedOut()) pauseOverlay->fDraw();
}
