// Hover and click on the board during play: the highlight follows the mouse over free tiles, a click
// (or the keys' choice, board_keys.cpp) selects a tile or takes a matching pair (or one tile when
// delete-any is armed), a click on a tile that is not free shakes it with the error sound, and every
// taken tile starts its flight with the trail of the game constants.
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/sound_manager.h"

// A null or already taken chip is ignored, so a second call cannot restart a flight under way. The
// chip is only marked here and stays in the chips list, where its trail fields carry the flight.
// The free flags of its neighbours are not touched: the caller runs fUpdateFreeFlags once all its
// tiles are marked.
void MAHJONG_LAYOUT::fTakeChip(MAHJONG_CHIP* chip) {
    if (!chip || chip->bRemoved) return;
    const MAHJONG_CONSTS& consts = *fGetConsts();
    chip->bRemoved = true;
    chip->flightProgress = 0.0f;
    chip->flightStart = chip->pos;
    chip->trailBlend = consts.blendMultiply;
    chip->trailDuration = consts.chipFlightDuration;
    chip->trailFrequency = consts.trailFrequency;
    chip->trailLength = static_cast<int>(consts.trailLength);
    chip->trailPoints.clear();
    chip->trailTimer = chip->trailElapsed = 0.0f;
    chip->trailImages.clear();
    // The face goes in first, and the body image follows only for a chip that has one, so the list
    // holds one or two images.
    chip->trailImages.push_back(chip->face);
    if (chip->trailBody) chip->trailImages.push_back(chip->trailBody);
}

void MAHJONG_LAYOUT::fTakePair(MAHJONG_CHIP* first, MAHJONG_CHIP* second) {
    takenFirst = first;
    takenSecond = second;
    fTakeChip(first);
    fTakeChip(second);
    hintFirst = hintSecond = nullptr;
    fUpdateFreeFlags();
    if (sounds) sounds->fPlay("tile_collapse.ogg");
    hovered = selected = nullptr;
    ++movesMade;
}

int MAHJONG_LAYOUT::fChooseChip(MAHJONG_CHIP* chip) {
    if (!chip) return 0;
    auto playSound = [this](const char* name) {
        if (sounds) sounds->fPlay(name);
    };
    const bool takeable = chip->bFreee && !chip->bRemoved;
    int result = 0;
    if (deleteAnyArmed && takeable) {
        takenFirst = chip;
        takenSecond = nullptr;
        fTakeChip(chip);
        deleteAnyArmed = false;
        hovered = nullptr;
        hintFirst = hintSecond = nullptr;
        fUpdateFreeFlags();
        playSound("tile_collapse.ogg");
        result = 2;
    } else if (selected && selected != chip && !selected->fSamePlace(*chip) && typesMatch(selected->type, chip->type)) {
        if (takeable) {
            fTakePair(selected, chip);
            result = 1;
        }
    } else if (takeable) {
        selected = chip;
        playSound("tile_select.ogg");
        markerFade = MAHJONG_SPRITE_FADE{true, marker.get(), effects.borderAlphaDuration, 0.0f, true};
    }
    // The keys' cursor does not stay on a tile that has gone.
    fKeepCursorOnFreeTile();
    return result;
}

int MAHJONG_LAYOUT::fHoverAndClick() {
    const KOR::KC_INPUT* input = KOR::gInput;
    if (!input) return 0;
    // The mouse on the board as the rules measure it (the board may be drawn zoomed).
    const KOR::KC_VEC2 pointer =
        fScreenToBoard(KOR::KC_VEC2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)));
    const float mx = pointer.x, my = pointer.y;
    // The mouse in use hides the keys' cursor; it shows again with the next key.
    if (input->mouse.x != input->mouse.previousX || input->mouse.y != input->mouse.previousY) cursorShown = false;
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    auto fadeHighlight = [this](MAHJONG_CHIP* chip, int target) {
        if (chip) chip->fStartFade(&chip->highlightAlpha, target, effects.highlightDuration);
    };

    if (fInBoardArea(mx, my)) {
        for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
            MAHJONG_CHIP* chip = *it;
            if (!chip->bFreee || chip->bRemoved || !chip->fHitTest(m, mx, my)) continue;
            if (chip != hovered) {
                fadeHighlight(hovered, 0);
                fadeHighlight(chip, effects.alphaAdditive);
                hovered = chip;
                // The keys go on from the tile the mouse last pointed at.
                cursor = chip;
            }
            break;
        }
    }

    int result = 0;
    const bool released = input->fKeyState(KOR::KEY_LEFT_BUTTON) == -1;
    const bool missed = released && !hovered;
    if (released && hovered) result = fChooseChip(hovered);
    if (result == 0) result = fBoardKeys();

    if (missed && fInBoardArea(mx, my)) {
        // The topmost tile under the mouse, if it cannot be taken, says so.
        for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
            MAHJONG_CHIP* chip = *it;
            if (chip->fInFlight() || !chip->fHitTest(m, mx, my)) continue;
            if (!chip->bFreee) {
                chip->shakeTime = MAHJONG_CHIP::SHAKE_SECONDS;
                if (sounds) sounds->fPlay("error.ogg");
            }
            break;
        }
    }

    if (hovered && !hovered->fHitTest(m, mx, my)) {
        fadeHighlight(hovered, 0);
        hovered = nullptr;
    }
    return result;
}
