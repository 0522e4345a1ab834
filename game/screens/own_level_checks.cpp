/*
 * Turns a level as read, together with its XML, into a judgement, and tells the warnings of a
 * judgement to the player. fJudgeOwnLevel only reads its arguments and can fill in a refusal and
 * warnings side by side. fShowLevelWarnings takes the warnings alone and splits them between the
 * log and the manager's shared message box.
 */
#include "game/screens/own_level_checks.h"

#include <algorithm>
#include <cstring>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "game/board/chip.h"
#include "game/board/layout.h"
#include "game/screens/box_text.h"
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"
#include "game/play/level_check.h"

using namespace KOR;

namespace {

// Warnings the box has room for; the log has them all.
constexpr size_t SHOWN_WARNINGS = 2;

}  // namespace

// Of the placement faults only the two kinds tested below count: an outside tile refuses the
// level, an odd count just warns. Warnings are added in the order placement, special tiles, stray
// children, and the box shows the first ones, so this order decides which the player sees.
MAHJONG_LEVEL_JUDGEMENT fJudgeOwnLevel(const MAHJONG_LAYOUT& board, const pugi::xml_document& document) {
    MAHJONG_LEVEL_JUDGEMENT judgement;
    std::vector<LEVELCHECK::PLACEMENT_FAULT> faults;
    LEVELCHECK::fCheckPlacement(board, faults);
    const auto outside = std::count_if(faults.begin(), faults.end(), [](const LEVELCHECK::PLACEMENT_FAULT& f) {
        return f.kind == LEVELCHECK::PLACEMENT_FAULT::OUTSIDE;
    });
    for (const LEVELCHECK::PLACEMENT_FAULT& f : faults) {
        // The first outside tile words the refusal and the others are only counted: three outside
        // end it with "(and 2 more outside it)".
        if (f.kind == LEVELCHECK::PLACEMENT_FAULT::OUTSIDE && judgement.refusal.empty())
            judgement.refusal =
                f.text + (outside > 1 ? " (and " + std::to_string(outside - 1) + " more outside it)" : "");
        if (f.kind == LEVELCHECK::PLACEMENT_FAULT::ODD_COUNT)
            judgement.warnings.push_back(f.text + ": one tile is left out of the deal");
    }
    const pugi::xml_node tiles = document.child("tiles");
    const int candidates = static_cast<int>(
        std::count_if(board.chips.begin(), board.chips.end(), [](const MAHJONG_CHIP* c) { return c->isspecial; }));
    judgement.specsTotal = board.specsTotal;
    // With specsTotal 10 and 6 candidates the judgement gets 0 and the warning says that 6 are
    // dealt.
    if (board.specsTotal > candidates) {
        judgement.specsTotal = 0;  // every candidate
        judgement.warnings.push_back("specsTotal " + std::to_string(board.specsTotal) + " but only " +
                                     std::to_string(candidates) + " candidates: " + std::to_string(candidates) +
                                     " special tiles are dealt");
    }
    int others = 0;
    // Without a tiles element pugixml gives an empty node, so the loop does not run and nothing is
    // warned of.
    for (pugi::xml_node node : tiles.children()) others += std::strcmp(node.name(), "tile") != 0;
    if (others > 0)
        judgement.warnings.push_back(std::to_string(others) + (others == 1 ? " child" : " children") +
                                     " of tiles not named tile, read as a tile all the same");
    return judgement;
}

void fShowLevelWarnings(MAHJONG_GAME_MANAGER& manager, const std::string& name, const std::vector<std::string>& warnings) {
    const size_t slash = name.rfind('/');
    std::string text = fToUtf8(manager.fText("level_file_odd")) + "\n" +
                       fBoxLines(slash == std::string::npos ? name : name.substr(slash + 1));
    for (size_t i = 0; i < warnings.size(); ++i) {
        fLog("Level file " + name + " is played as read: " + warnings[i]);
        if (i < SHOWN_WARNINGS) text += "\n" + fBoxLines(warnings[i]);
    }
    manager.messageBox->fShowNotice(fToUtf16(text), fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
    // The own level screen's fAnswer knows by this tag that the answer means playing on, not going
    // back or dealing again.
    manager.messageBox->tag = LEVEL_WARNING_NOTICE;
}
