#include "game/launch.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/window.h"
#include "engine/platform/folders.h"
#include "engine/platform/log_file.h"
#include "engine/platform/message_box.h"
#include "engine/resources/file_system.h"
#include "game/play/studio.h"

#ifndef AMBERFALL_VERSION
#error "the build names the version"
#endif
#ifndef AMBERFALL_DATA_FROM_PROGRAM
#error "the build names the install location of the data relative to the program"
#endif

namespace {

// The log files, in the studio's and the game's folder under the user's state folder; the profile
// uses the same names under the documents folder.
constexpr const char* LOG_FILE = "amberfall.log";
constexpr const char* PREVIOUS_LOG_FILE = "amberfall.previous.log";

// Lives as long as the process: it is the log sink from here on.
KOR::KC_LOG_FILE gLogFile;

void fStartLogFile() {
    const std::string state = KOR::fStateFolder();
    if (state.empty()) return;
    const std::string folder = state + "/" + MAHJONG_STUDIO_NAME + "/" + MAHJONG_GAME_NAME;
    if (gLogFile.fOpen(folder, LOG_FILE, PREVIOUS_LOG_FILE)) KOR::fSetLogSink(&gLogFile);
}

}  // namespace

std::vector<std::string> fDataFolderCandidates(const std::string& programFolder, const std::string& dataFromProgram) {
    if (programFolder.empty()) return {};
    // Leading "../" steps are taken on the text, so the log shows a plain path.
    std::string installed = programFolder;
    std::string rest = dataFromProgram;
    while (rest == ".." || rest.rfind("../", 0) == 0) {
        const size_t slash = installed.rfind('/');
        installed.erase(slash == std::string::npos ? 0 : slash);
        rest.erase(0, std::min<size_t>(3, rest.size()));
    }
    if (!rest.empty()) installed += "/" + rest;
    if (installed.empty()) installed = "/";
    if (installed == programFolder) return {programFolder};
    return {programFolder, installed};
}

int fLaunch(const std::vector<std::string>& arguments, MAHJONG_COMMAND_LINE& commandLine) {
    commandLine = fParseCommandLine(arguments);
    if (commandLine.error.empty() && commandLine.fHas("--editor") && commandLine.fHas("--level")) {
        commandLine.error = "--editor and --level cannot be given together";
        commandLine.given.clear();
    }
    if (!commandLine.error.empty()) {
        std::fputs(("amberfall: " + commandLine.error + "\n\n" + fHelpText()).c_str(), stderr);
        return MAHJONG_LAUNCH_BAD_SWITCH;
    }
    if (commandLine.fHas("--help")) {
        std::fputs(fHelpText().c_str(), stdout);
        return 0;
    }
    if (commandLine.fHas("--version")) {
        std::fputs("Amberfall " AMBERFALL_VERSION "\n", stdout);
        return 0;
    }

    fStartLogFile();
    if (!gLogFile.path.empty()) KOR::fLog("Log file " + gLogFile.path);

    const std::vector<std::string> candidates =
        fDataFolderCandidates(KOR::fProgramFolder(), AMBERFALL_DATA_FROM_PROGRAM);
    const std::string data = KOR::fFindDataFolder(candidates);
    if (data.empty()) {
        std::string where, list;
        for (const std::string& folder : candidates) {
            where += (where.empty() ? "" : " or ") + folder + "/";
            list += "\n    " + folder + "/";
        }
        if (where.empty()) {
            where = "nowhere (the program's folder is unknown)";
            list = " " + where;
        }
        KOR::fLog("No game data: no Resources folder in " + where + "; scripts/build makes them");
        // The same words, a folder a line, so that a long path does not make a box wider than the screen.
        KOR::fShowErrorBox("Amberfall",
                           "No game data: no Resources folder in" + list + "\n\nscripts/build makes them.");
        return MAHJONG_LAUNCH_NO_DATA;
    }
    KOR::fUseDataFolder(data);
    KOR::fLog("Game data " + data + "/");
    return MAHJONG_LAUNCH_GO_ON;
}

std::string fAbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    const std::string& here = KOR::fStartFolder();
    return here.empty() ? path : (here == "/" ? here : here + "/") + path;
}

void fShowGameIcon() {
    if (!KOR::gWindow || !KOR::gWindow->created) return;
    // An install puts the icon theme's folder beside the data folder, in share/icons.
    const std::string theme = "icons/hicolor/64x64/apps/com.quillwork.Amberfall.png";
    const std::string data = KOR::fGetFileSystem()->fGetBaseFolder();
    KOR::gWindow->fSetIcon(KOR::fGetFileSystem()->fPathKind(data + theme) == 1 ? data + theme : data + "../" + theme);
}
