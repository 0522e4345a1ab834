#pragma once
// What the game does before the engine starts: answers the command line (--help, --version, a
// refused line), copies the log into the user's state folder, and finds the game data next to the
// program or in the install location, never in the working folder alone.
#include <string>
#include <vector>

#include "game/command_line.h"

// fLaunch's result when the game goes on; anything else is the status the process ends with.
constexpr int MAHJONG_LAUNCH_GO_ON = -1;
// The status of a refused command line, as command-line tools have it.
constexpr int MAHJONG_LAUNCH_BAD_SWITCH = 2;
// The status when no game data can be found.
constexpr int MAHJONG_LAUNCH_NO_DATA = 1;

// Reads the arguments into commandLine and prepares the start. Without game data it logs one line
// that says where it looked, shows it in a message box and creates nothing.
int fLaunch(const std::vector<std::string>& arguments, MAHJONG_COMMAND_LINE& commandLine);

// Where the game data may be, in the order it is looked for: the program's folder, then the install
// location relative to it (dataFromProgram, for example "../share/amberfall").
std::vector<std::string> fDataFolderCandidates(const std::string& programFolder, const std::string& dataFromProgram);

// path made absolute against the working folder the program was started in ("" stays ""), so that a
// file named on the command line is found wherever the game later looks from.
std::string fAbsolutePath(const std::string& path);

// Once the window is open: shows the game's icon on it. The forge puts the icon beside Resources/,
// as the desktop's icon theme lays it out.
void fShowGameIcon();
