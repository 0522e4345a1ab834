#pragma once
// The manager's side of unfinished levels: the open level kept after every pair (and when the
// player quits it), offered again when the player opens it, restored on Continue and forgotten
// when it is finished, restarted or started over. The file is the player's, beside player.xml.
#include "game/play/level_resume.h"

class MAHJONG_GAME_MANAGER;

// Writes the open level as the current player's unfinished level.
void fKeepUnfinishedLevel(MAHJONG_GAME_MANAGER& manager);
// Removes the current player's unfinished state of the open level.
void fForgetUnfinishedLevel(MAHJONG_GAME_MANAGER& manager);
// True when the open level, freshly dealt, has an unfinished state that fits it (into state); the
// level is then dealt again from the state's seed, as it was dealt when the player began it. A state
// that does not fit (the level file changed, the record is damaged) is forgotten with a log line.
bool fFindUnfinishedLevel(MAHJONG_GAME_MANAGER& manager, MAHJONG_RESUME_STATE& state);
// Puts the freshly dealt open level back as the state describes.
void fContinueLevel(MAHJONG_GAME_MANAGER& manager, const MAHJONG_RESUME_STATE& state);
