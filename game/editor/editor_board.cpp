// The layout as the level editor: painting and erasing tiles by strokes, the menu's level, tool and
// clear buttons, the arrows, and the editor's picture of the board.
#include <algorithm>
#include <cmath>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/toggle_button.h"
#include "engine/render/render.h"
#include "engine/render/render_state.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/editor/editor_menu.h"

using KOR::KC_VEC2;

namespace {

constexpr int FACE_COLUMNS = 9, FACE_ROWS = 6;  // the tile picture's frame grid
constexpr uint32_t WHITE = 0xFFFFFFFF, BONUS_TINT = 0xFF9999FF, SPECIAL_TINT = 0xFFDDCC00;
constexpr uint32_t FAULT_TINT = 0xFFFF6060, FAULT_GLOW = 0xC0FF0000;

// Without an input object every key reads 0, which no test below acts on. The callers take a
// positive state as held, 1 as the start of a press, and act on keyboard keys at -1.
int fKey(int code) { return KOR::gInput ? KOR::gInput->fKeyState(code) : 0; }

// The remainder of v in steps of step, always 0 <= r < step, so points left of the origin snap too.
float fStepRemainder(float v, float step) {
    // fmod keeps the sign of v: for v = -5 and step 20 it gives -5, which becomes 15, so the point
    // snaps down to -20 and not up to 0.
    const float r = std::fmod(v, step);
    return r < 0.0f ? r + step : r;
}

// Positions are compared whole: two tiles on one point, not two points as far from the corner.
bool fSamePoint(const KC_VEC2& a, const KC_VEC2& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// The border itself counts as outside. Together with the half-tile grid, the first place a tile
// can take is half a tile in from the origin.
bool MAHJONG_LAYOUT::fStrictlyInside(const KC_VEC2& p) const {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    return p.x > origin.x && p.x < origin.x + static_cast<float>(m.sizeX * m.columns) && p.y > origin.y &&
           p.y < origin.y + static_cast<float>(m.sizeY * m.rows);
}

// Takes a point relative to the board's origin and stores the absolute one. All refusals come
// before anything is changed, so false means the layout is as it was. It does not look for a tile
// already on that point and level; choosing a fitting level is the caller's part.
bool MAHJONG_LAYOUT::fPlaceChip(const KC_VEC2& at, int level, bool isbonus, bool isspecial, int type) {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const KC_VEC2 p(origin.x + at.x, origin.y + at.y);
    if (!fStrictlyInside(p)) {
        KOR::fLog("OUT OF BORDERS");
        return false;
    }
    // The grid runs from the board's origin, the same grid the level files are written on.
    if (m.sizeX < 2 || m.sizeY < 2 || fStepRemainder(at.x, static_cast<float>(m.sizeX / 2)) != 0.0f ||
        fStepRemainder(at.y, static_cast<float>(m.sizeY / 2)) != 0.0f) {
        // Also reached when a tile size is below 2, because its integer half would be a step of 0.
        // With tiles 40 wide the step is 20: x = 60 passes, x = 50 does not.
        KOR::fLog("BAD POS");
        return false;
    }
    // The negative types -3 to -1 are accepted; fDrawEditor shows them as a body without a face.
    if (type < -3 || type > FREE_TILE) {
        KOR::fLog("BAD TYPE");
        return false;
    }
    auto* chip = new MAHJONG_CHIP(type == FREE_TILE && editorFree ? editorFree.get() : faceSprite.get(), p, level,
                                  isbonus, isspecial);
    // fixed decides how the tile is drawn: a body with a face on it, or, for the free tile, its
    // single picture.
    chip->fixed = type != FREE_TILE;
    chip->type = type;
    chip->homePos = p;
    chips.push_back(chip);
    // The list must be in order before the next fUpdateEditor, which searches it from the end and
    // takes the first match as the top tile.
    fSortChips(1, true);
    fUpdateFreeFlags();
    for (const MAHJONG_CHIP* c : chips) specsTotal += c->isspecial ? 1 : 0;
    // A tile placed one level above the current one raises the current level with it; otherwise
    // fDrawEditor would leave the new tile out.
    currentLevel = std::max(currentLevel, level);
    highestLevel = std::max(highestLevel, currentLevel);
    return true;
}

// All or nothing: every tile is tested before the first one moves, so a refused move cannot pull
// the layout apart. An empty board moves successfully.
bool MAHJONG_LAYOUT::fMoveAllChips(const KC_VEC2& offset) {
    for (const MAHJONG_CHIP* c : chips)
        if (!fStrictlyInside(KC_VEC2(c->pos.x + offset.x, c->pos.y + offset.y))) {
            KOR::fLog("OUT OF BORDERS");
            return false;
        }
    for (MAHJONG_CHIP* c : chips) {
        c->pos = KC_VEC2(c->pos.x + offset.x, c->pos.y + offset.y);
        c->homePos = KC_VEC2(c->homePos.x + offset.x, c->homePos.y + offset.y);
    }
    return true;
}

void MAHJONG_LAYOUT::fClearBoard() {
    fDeleteChips();
    currentLevel = highestLevel = 0;
}

// Runs one frame of editing. The menu's buttons are updated first because their click flags are
// read further down; the rest of the menu is updated last. Returns EDITOR_QUIT when Escape asks to
// leave and 0 otherwise, also when there is no menu or input.
int MAHJONG_LAYOUT::fUpdateEditor() {
    MAHJONG_EDITOR_MENU* menu = editorMenu;
    if (!menu || !KOR::gInput) return 0;
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float halfX = static_cast<float>(m.sizeX / 2), halfY = static_cast<float>(m.sizeY / 2);
    const int mx = KOR::gInput->mouse.x, my = KOR::gInput->mouse.y;
    menu->fUpdateButtons();
    // menu->fUpdate runs at the end, so a tile chosen in the palette is used from the next call
    // on.
    newChipType = menu->selectedEntry;

    // 1. The preview tile and the strokes. A point on the menu's widgets paints nothing: they lie
    // over the board's left edge.
    previewShown = false;
    const bool leftHeld = fKey(KOR::KEY_LEFT_BUTTON) > 0, rightHeld = fKey(KOR::KEY_RIGHT_BUTTON) > 0;
    if (fInBoardArea(static_cast<float>(mx), static_cast<float>(my)) && !menu->fOver(mx, my) && halfX > 0 &&
        halfY > 0) {
        const float fx = static_cast<float>(mx), fy = static_cast<float>(my);
        // Snaps the pointer down to the half-tile grid counted from the origin. With origin.x =
        // 200 and a half tile of 20, x = 257 has the remainder 17 and becomes 240.
        const KC_VEC2 cursor(fx - fStepRemainder(fx - origin.x, halfX), fy - fStepRemainder(fy - origin.y, halfY));
        // Squares are compared, so the sign of the distance does not matter. With a half tile of
        // 20, a tile 20 away counts (400 <= 400), while one 40 away does not (1600).
        const float reachX = std::trunc(halfX * halfX), reachY = std::trunc(halfY * halfY);
        int level = 0;
        // The first tile in reach from the list's end decides, and the new tile goes one level
        // above it. With none in reach the level stays 0.
        for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
            const MAHJONG_CHIP* c = *it;
            if (c->level > currentLevel) continue;
            const float dx = c->pos.x - cursor.x, dy = c->pos.y - cursor.y;
            if (fSamePoint(c->pos, cursor) || (std::trunc(dx * dx) <= reachX && std::trunc(dy * dy) <= reachY)) {
                level = c->level + 1;
                break;
            }
        }
        // One preview tile is made on first use and then reused, so its place, level and picture
        // are set anew each time.
        if (!previewChip) previewChip = std::make_unique<MAHJONG_CHIP>(editorEmpty.get(), cursor, level, false, false);
        previewChip->pos = previewChip->homePos = cursor;
        previewChip->level = level;
        previewChip->face = editorEmpty.get();
        previewShown = true;
        if (!menu->paletteOpen) {
            // A stroke keeps the level it began on, so dragging does not pile tiles up. After a
            // tile is laid on level 0, the point half a tile further reads level 1 and is skipped;
            // the point a whole tile away reads 0 again and is painted.
            if (fKey(KOR::KEY_LEFT_BUTTON) == 1) strokeLevel = level;
            if (leftHeld && !fSamePoint(cursor, lastPainted) && level == strokeLevel) {
                fPlaceChip(KC_VEC2(cursor.x - origin.x, cursor.y - origin.y), level, toolBonus, toolSpecial,
                           newChipType);
                // Remembered even when fPlaceChip refused, so a button held on one point does not
                // try and log again every frame.
                lastPainted = cursor;
            }
            if (fKey(KOR::KEY_RIGHT_BUTTON) == 1 && !chips.empty()) strokeLevel = level;
            if (rightHeld && !leftHeld && !fSamePoint(cursor, lastPainted) && level == strokeLevel) {
                // level is one above the top tile in reach, so the tile to erase has level - 1 and
                // must stand exactly on the cursor. Once it is gone the level read here drops, and
                // the same stroke does not dig into the layer below.
                const auto found = std::find_if(chips.begin(), chips.end(), [&](const MAHJONG_CHIP* c) {
                    return fSamePoint(c->pos, cursor) && c->level == level - 1;
                });
                if (found != chips.end()) {
                    fEraseChip(*found);
                    fUpdateFreeFlags();
                }
                lastPainted = cursor;
            }
        }
    }
    // With both buttons up the same point can be painted again. As no level equals -1, a press
    // that begins off the board or on a widget paints nothing when dragged onto the board.
    if (!leftHeld && !rightHeld) {
        lastPainted = KC_VEC2(-1.0f, -1.0f);
        strokeLevel = -1;
    }

    // 4-8. Levels, tools, clear, Escape and the arrows; the keys belong to a text box while it has
    // the keyboard.
    const bool keys = !menu->fTyping();
    if (menu->upClicked || (keys && fKey(KOR::KEY_NUMPAD_PLUS) == -1))
        if (currentLevel < highestLevel) ++currentLevel;
    if (menu->downClicked || (keys && fKey(KOR::KEY_NUMPAD_MINUS) == -1))
        if (currentLevel > 0) --currentLevel;
    int tool = menu->toolClicked;
    // A key wins over a button clicked in the same frame, and the last matching key wins over
    // those before it. -1 means that no tool was chosen.
    if (keys && fKey('1') == -1) tool = MAHJONG_EDITOR_MENU::TOOL_BONUS;
    if (keys && fKey('2') == -1) tool = MAHJONG_EDITOR_MENU::TOOL_NORMAL;
    if (keys && fKey('3') == -1) tool = MAHJONG_EDITOR_MENU::TOOL_SPECIAL;
    if (tool >= 0) {
        toolBonus = tool == MAHJONG_EDITOR_MENU::TOOL_BONUS;
        toolSpecial = tool == MAHJONG_EDITOR_MENU::TOOL_SPECIAL;
        menu->fSelectTool(tool);
    }
    if (menu->clearClicked) fClearBoard();
    // Escape first closes the open palette; only then does it ask to leave.
    bool quit = keys && fKey(KOR::KEY_ESCAPE) == -1;
    if (quit && menu->paletteOpen) {
        menu->paletteOpen = false;
        quit = false;
    }
    if (keys) {
        // Each arrow shifts the layout by half a tile, which keeps it on the grid. At the border
        // fMoveAllChips changes nothing, so its answer is not needed here.
        if (fKey(KOR::KEY_RIGHT) == -1) fMoveAllChips(KC_VEC2(halfX, 0.0f));
        if (fKey(KOR::KEY_LEFT) == -1) fMoveAllChips(KC_VEC2(-halfX, 0.0f));
        if (fKey(KOR::KEY_UP) == -1) fMoveAllChips(KC_VEC2(0.0f, -halfY));
        if (fKey(KOR::KEY_DOWN) == -1) fMoveAllChips(KC_VEC2(0.0f, halfY));
    }

    // 9. The menu's boxes; the suits it shows are the level's.
    menu->fUpdate();
    for (int s = 0; s < SUIT_COUNT; ++s) suits[s] = menu->suitBoxes[s]->fIsChecked();
    return quit ? EDITOR_QUIT : 0;
}

// Draws from back to front: grid, menu background, tiles, then the menu's widgets. marked may be
// null; its tiles are recognised by address, so it has to point at the layout's own chips.
void MAHJONG_LAYOUT::fDrawEditor(const std::vector<const MAHJONG_CHIP*>* marked) {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    if (KOR::gRender) {
        const float right = origin.x + static_cast<float>(m.sizeX * m.columns);
        const float bottom = origin.y + static_cast<float>(m.sizeY * m.rows);
        // One line more than there are rows closes the far edge; the columns do the same.
        for (int i = 0; i <= m.rows; ++i) {
            const float y = origin.y + static_cast<float>(i * m.sizeY);
            KOR::gRender->fDrawLine(origin.x, y, right, y, WHITE);
        }
        for (int i = 0; i <= m.columns; ++i) {
            const float x = origin.x + static_cast<float>(i * m.sizeX);
            KOR::gRender->fDrawLine(x, origin.y, x, bottom, WHITE);
        }
    }
    if (editorMenu) editorMenu->fDrawBack();
    auto isMarked = [marked](const MAHJONG_CHIP* c) {
        return marked && std::find(marked->begin(), marked->end(), c) != marked->end();
    };
    auto draw = [&](MAHJONG_CHIP* c) {
        const bool fault = isMarked(c);
        // A fault hides the bonus and special tints, and bonus comes before special, as in the
        // choice of the body below.
        const uint32_t tint = fault ? FAULT_TINT : c->isbonus ? BONUS_TINT : c->isspecial ? SPECIAL_TINT : WHITE;
        const KC_VEC2 at = c->fBodyPosition(m);
        if (c->fixed) {
            KOR::KC_SPRITE* body = c->isbonus ? bodyBonus.get() : c->isspecial ? bodySpecial.get() : bodyNormal.get();
            if (body) {
                body->fSetColor(tint);
                body->fDrawAt(at.x, at.y);
                // One sprite serves all tiles of its kind, so a tint left on it would colour the
                // next tile too.
                body->fSetColor(WHITE);
            }
            if (faceSprite && c->type >= 0 && c->type < TILE_TYPES) {
                faceSprite->fSetFrame(FACE_COLUMNS, FACE_ROWS, c->type);
                const KC_VEC2 face = c->fFacePosition(m);
                faceSprite->fDrawAt(face.x, face.y);
            }
        } else if (c->face) {
            c->face->fSetColor(tint);
            c->face->fDrawAt(at.x, at.y);
            c->face->fSetColor(WHITE);
        }
        if (fault) {
            // The tile once more in red, added on top: a fault shows whatever the tile's kind.
            KOR::KC_SPRITE* glow = c->fixed ? bodyNormal.get() : c->face;
            if (glow) {
                // The sprite's state is put back after the glow, or later tiles drawn with it
                // would be added on top as well.
                const uint32_t state = glow->state;
                glow->state = state | KOR::KC_STATE::ADDITIVE;
                glow->fSetColor(FAULT_GLOW);
                glow->fDrawAt(at.x, at.y);
                glow->state = state;
                glow->fSetColor(WHITE);
            }
        }
    };
    // Splits the drawing at the preview's level. With the preview on level 1 and current level 3,
    // levels 0 and 1 come first, then the preview, then 2 and 3. Without a preview the first loop
    // draws every visible tile and the last one none.
    const int previewLevel = previewShown && previewChip ? previewChip->level : currentLevel;
    for (MAHJONG_CHIP* c : chips)
        if (c->level <= std::min(previewLevel, currentLevel)) draw(c);
    if (previewShown && previewChip) draw(previewChip.get());
    for (MAHJONG_CHIP* c : chips)
        if (c->level > previewLevel && c->level <= currentLevel) draw(c);
    if (editorMenu) editorMenu->fDraw(static_cast<int>(chips.size()), currentLevel, highestLevel);
}
