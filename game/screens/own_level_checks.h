#pragma once
// A level from outside the career (--level FILE, or the editor's F6) is measured before it is dealt,
// by the level checker's rules and in its words, as the checker and the editor report them: tiles
// outside the board area refuse it (they would be drawn outside the frame, could not be clicked, and
// would fall in over the panel); an odd number of tiles to deal, more special tiles asked for than
// it marks, or children of tiles of another name are told, and the level is played as read.
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

class MAHJONG_LAYOUT;
class MAHJONG_GAME_MANAGER;

// The general message box's tag while it tells a level's warnings.
constexpr int LEVEL_WARNING_NOTICE = 12;

struct MAHJONG_LEVEL_JUDGEMENT {
    std::string refusal;                // why it cannot be played; empty when it can
    std::vector<std::string> warnings;  // what is odd about it all the same
    // The special tiles to deal: the file's specsTotal, or every candidate when it asks for more
    // than it marks (the deal would leave every face unassigned, drawn as the whole tile sheet).
    int specsTotal = 0;
};

// board: the level as read from document (before the deal).
MAHJONG_LEVEL_JUDGEMENT fJudgeOwnLevel(const MAHJONG_LAYOUT& board, const pugi::xml_document& document);

// Tells the warnings in the general message box (tagged LEVEL_WARNING_NOTICE) and in the log.
void fShowLevelWarnings(MAHJONG_GAME_MANAGER& manager, const std::string& name, const std::vector<std::string>& warnings);
