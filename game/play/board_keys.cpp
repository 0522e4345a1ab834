// The keys on the board during play: the arrows (or the D-pad) move the tile cursor over the free
// tiles and, past the last one, on to the panel; Enter or Space (A) chooses the tile under it as a
// click would; Escape (B) lets go of the selected tile before it opens the pause menu.
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "game/board/layout.h"

int MAHJONG_LAYOUT::fBoardKeys() {
    KOR::KC_INPUT* input = KOR::gInput;
    if (!input || !keysOnBoard) return 0;
    fKeepCursorOnFreeTile();
    // A level dealt while the keys are in use shows the cursor at once.
    if (cursorShown && !cursor) cursor = fCursorStart();
    static constexpr int STEPS[][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    if (const KOR::KC_DIRECTION direction = input->fDirectionPressed(); direction != KOR::DIRECTION_NONE) {
        // The first key shows where the cursor stands; the next ones move it. With no free tile
        // at all (a lesson holds the board) the keys go on beyond the board at once.
        if (!cursor) cursor = fCursorStart();
        if (!cursor) {
            keysLeftBoard = direction;
        } else if (cursorShown) {
            // No free tile that way: the keys go on beyond the board (to the panel's buttons).
            if (MAHJONG_CHIP* next = fCursorStep(cursor, STEPS[direction][0], STEPS[direction][1]))
                cursor = next;
            else
                keysLeftBoard = direction;
        }
        cursorShown = cursor != nullptr;
        return 0;
    }
    if (!keyChoose) return 0;
    keyChoose = false;
    if (!cursor || !cursorShown) {
        if (!cursor) cursor = fCursorStart();
        cursorShown = cursor != nullptr;
        return 0;
    }
    return fChooseChip(cursor);
}

void MAHJONG_LAYOUT::fKeepCursorOnFreeTile() {
    if (!cursor || (cursor->bFreee && !cursor->bRemoved)) return;
    // Taken or covered: the free tile nearest to where it lay.
    const KOR::KC_VEC2 at = cursor->bRemoved ? cursor->flightStart : cursor->pos;
    cursor = fCursorNearest(at);
}

bool MAHJONG_LAYOUT::fLetGoByKey() {
    KOR::KC_INPUT* input = KOR::gInput;
    if (!selected || !input || !input->fReleased(KOR::KEY_ESCAPE)) return false;
    input->fConsume(KOR::KEY_ESCAPE);
    selected = nullptr;
    KOR::fLog("selection let go");
    return true;
}
