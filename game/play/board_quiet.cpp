#include <algorithm>
#include <cmath>
#include <limits>

#include "game/board/layout.h"
#include "game/play/game_panel.h"

namespace {
constexpr float NEVER = std::numeric_limits<float>::infinity();
}  // namespace

float MAHJONG_LAYOUT::fEffectsQuietFor() const {
    const bool moving = overlayFade.active || markerFade.active || fallIn.active || tossOut.active ||
                        shuffleRequested || specialView.running;
    return moving ? 0.0f : NEVER;
}

float MAHJONG_LAYOUT::fQuietFor() const {
    if (editorMode || aids.finishing || fEffectsQuietFor() == 0.0f) return 0.0f;
    for (const MAHJONG_CHIP* chip : chips)
        if (chip->fInFlight() || chip->fadeActive || chip->shakeTime > 0.0f) return 0.0f;
    float quiet = panel ? panel->fQuietFor() : NEVER;
    // The hint's frames blink in steps for as long as they show, the pause menu's time included.
    if (fHintShown()) quiet = std::min(quiet, fHintBlinkNextIn());
    // The pause menu and the lantern's view hold the clock, the hint and the decay.
    if ((panel && panel->pauseMenuOpen) || specialView.waiting || levelCompleted) return quiet;
    const float second = 1.0f - (elapsedTime - std::floor(elapsedTime));
    quiet = std::min(quiet, second);
    if (hintInterval > 0.0f) quiet = std::min(quiet, std::max(0.0f, hintInterval - hintTimer));
    const float decay = static_cast<float>(balance.multiDecayTime) / 10.0f;
    return std::min(quiet, std::max(0.0f, decay - idleTime));
}
