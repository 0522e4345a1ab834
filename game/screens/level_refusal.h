#pragma once
// The notice a level the board refused gets, from the career or from a file: the box names the file
// and why, the log gives its whole path.
#include <string>

class MAHJONG_GAME_MANAGER;

void fShowLevelRefusal(MAHJONG_GAME_MANAGER& manager, const std::string& name, const std::string& refusal);
