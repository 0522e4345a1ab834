// soak [LEVELS [FIRST]]: plays the career from pack 1 level 1, or from FIRST (pk<p>lv<l>): every
// level from there to the end, or the first LEVELS of them. It plays through the game's own code on
// the virtual clock: the engine's frame loop, the forged packs, the profile in a fresh HOME, the
// board with its rules, effects and panel, and a simulated player (the level checker's careful
// player) who clicks the tiles where they are drawn and the shuffle button when the board runs out
// of pairs. One line per level, then the totals: levels won,
// error lines, and the resident memory at level 10 and at the end.
//
// Not part of the test run: it plays for minutes. Run it from anywhere after scripts/build.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "engine/platform/files.h"
#include "engine/render/recording_backend.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/pack_keys.h"
#include "game/play/sound_manager.h"
#include "game/play/player_profile.h"
#include "tests/harness/harness.h"
#include "game/play/level_check.h"

using namespace KOR;

namespace {

constexpr int PASS_MS = 17;                   // one update and one frame, as at 60 frames per second
constexpr float THINK_SECONDS = 1.0f;         // the player's pause before each pair
constexpr int MAX_TRIES = 3;                  // deals of one level before it counts as not won
constexpr int PASSES_PER_TRY = 60 * 60 * 30;  // half an hour of game time

// Counts the log's error lines and forgets the rest, so that the soak's own memory stays flat.
class ERROR_COUNTER : public KC_LOG_SINK {
public:
    void fWrite(std::string_view bytes) override {
        // Messages start with a line break; a message may also continue the line before.
        for (size_t start = 0; start < bytes.size();) {
            size_t end = bytes.find('\n', start);
            if (end == std::string_view::npos) end = bytes.size();
            fLine(bytes.substr(start, end - start));
            start = end + 1;
        }
    }
    int errors = 0;
    std::vector<std::string> distinct;  // the first different error lines, for the report

private:
    void fLine(std::string_view line) {
        static const char* const MARKS[] = {"rror",       "No resource", "Cant ",      "cannot", "FAILED",   "refused",
                                            "Bad loaded", "not found",   "unresolved", "WTF",    "uncorrect"};
        for (const char* mark : MARKS)
            if (line.find(mark) != std::string_view::npos) {
                ++errors;
                if (distinct.size() < 20 && std::find(distinct.begin(), distinct.end(), line) == distinct.end())
                    distinct.emplace_back(line);
                return;
            }
    }
};

// Resident memory of this process in kilobytes.
long fResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the game holds while a level is played: the player, the board, its panel and their
// pictures, made once and reused level after level as the game does.
struct PLAY {
    MAHJONG_PLAYER player;
    std::unique_ptr<MAHJONG_SOUND_MANAGER> sounds;
    std::unique_ptr<KC_SPRITE> pauseOverlay, popup;
    std::unique_ptr<MAHJONG_LAYOUT> layout;
    std::unique_ptr<MAHJONG_GAME_PANEL> panel;
    int lastResult = BOARD_NOTHING;
    bool won = false, lost = false;
};
PLAY* gPlay = nullptr;
KC_RECORDING_BACKEND* gRecording = nullptr;

void fUpdate(void*) {
    PLAY& p = *gPlay;
    p.layout->fUpdateEffects();
    if (p.won || p.lost || p.layout->fallIn.active) return;
    const int result = p.layout->fUpdateGame();
    if (result != BOARD_NOTHING) p.lastResult = result;
    p.won = p.won || result == BOARD_LEVEL_WON;
    p.lost = p.lost || result == BOARD_LOST;
}

void fDraw(void*) {
    PLAY& p = *gPlay;
    p.layout->fDrawGame();
    p.panel->fDraw(p.layout->font.get(), p.layout->movesMade, p.layout->timeText, p.layout->specsTotal, &p.player);
    // The recording backend keeps every draw it is given; a soak must not grow by them.
    gRecording->fClearRecord();
}

struct LEVEL_RESULT {
    bool won = false;
    int tries = 0;
    int stars = 0;
    int moves = 0;
    float seconds = 0.0f;
    int shuffles = 0;
};

class SOAK {
public:
    SOAK(KC_HARNESS& harness, KC_APP& app) : harness(harness), app(app) {}

    // Runs passes until the board takes clicks, the level ends, or limit passes.
    void fSettle(int limit) {
        for (int i = 0; i < limit && !gPlay->won && !gPlay->lost && fBusy(); ++i) harness.fRunPasses(app, 1, PASS_MS);
    }
    // Presses and releases the left button at (x, y) and lets the board see it.
    void fClick(float x, float y) {
        harness.fClick(harness.pass, static_cast<int>(x), static_cast<int>(y));
        harness.fRunPasses(app, 4, PASS_MS);
    }
    void fIdle(float seconds) { harness.fRunPasses(app, static_cast<int>(seconds * 1000.0f / PASS_MS), PASS_MS); }

    LEVEL_RESULT fPlayLevel(int pack, int level) {
        LEVEL_RESULT result;
        MAHJONG_LAYOUT& board = *gPlay->layout;
        std::mt19937 choice(static_cast<unsigned>(pack * 100 + level));
        const std::string name = "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
        while (!result.won && result.tries < MAX_TRIES) {
            ++result.tries;
            if (!fDeal(name, pack, level)) return result;
            for (int passes = 0; !gPlay->won && !gPlay->lost && passes < PASSES_PER_TRY;
                 passes = harness.pass - start) {
                fSettle(600);
                if (gPlay->won || gPlay->lost) break;
                std::vector<MAHJONG_CHIP*> live;
                for (MAHJONG_CHIP* chip : board.chips)
                    if (!chip->bRemoved) live.push_back(chip);
                const auto [a, b] = LEVELCHECK::fChoosePair(live, LEVELCHECK::PLAYER_CAREFUL, choice);
                if (!a) {
                    // No pair: the shuffle button once it is charged, else the board reports the loss.
                    const KC_VEC2 at = gPlay->panel->bonusButton->node->fGetWorld().fGetPosition();
                    fClick(at.x, at.y);
                    ++result.shuffles;
                    fIdle(THINK_SECONDS);
                    continue;
                }
                fIdle(THINK_SECONDS);
                for (const MAHJONG_CHIP* chip : {a, b}) {
                    const KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
                    fClick(at.x, at.y);
                }
            }
            // The last flights land before the next level, as the game waits for them.
            fIdle(1.5f);
            result.won = gPlay->won;
        }
        result.moves = board.movesMade;
        result.seconds = board.elapsedTime;
        result.stars = gPlay->player.levels[pack - 1][level - 1];
        return result;
    }

private:
    // The board takes no click while its tiles fall in or are tossed out for a shuffle.
    bool fBusy() const {
        const MAHJONG_LAYOUT& board = *gPlay->layout;
        return board.fallIn.active || board.tossOut.active;
    }
    bool fDeal(const std::string& name, int pack, int level) {
        PLAY& p = *gPlay;
        p.won = p.lost = false;
        p.lastResult = BOARD_NOTHING;
        if (p.layout->fLoadLevel(name) != 1) return false;
        p.layout->fStartGame(pack, level);
        p.panel->fSetScore(0);
        p.panel->fSetMultiplier(1);
        p.panel->fEnableBonusSlot();
        p.panel->fPlaceSlots();
        p.panel->fSetBarY(0.0f);
        p.panel->slideOffset = 0.0f;
        start = harness.pass;
        return true;
    }

    KC_HARNESS& harness;
    KC_APP& app;
    int start = 0;
};

// A fresh HOME, so the soak plays as a new player and leaves the user's profile alone.
std::string fFreshHome() {
    std::string home = (std::filesystem::temp_directory_path() / "amberfall-soak-XXXXXX").string();
    if (!mkdtemp(home.data())) return {};
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_CONFIG_HOME");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return home;
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : MAHJONG_PLAYER::PACKS * MAHJONG_PLAYER::LEVELS;
    int firstPack = 1, firstLevel = 1;
    if (argc > 2 && (std::sscanf(argv[2], "pk%dlv%d", &firstPack, &firstLevel) != 2 || firstPack < 1 ||
                     firstPack > MAHJONG_PLAYER::PACKS || firstLevel < 1 || firstLevel > MAHJONG_PLAYER::LEVELS)) {
        std::fprintf(stderr, "soak: %s is not a career level (pk1lv1 .. pk6lv20)\n", argv[2]);
        return 1;
    }
    const int first = (firstPack - 1) * MAHJONG_PLAYER::LEVELS + firstLevel - 1;
    const std::string resources = KOR_RESOURCES_DIR;
    if (fPlatformPathKind(resources + "/data/tiles") != 1) {
        std::fprintf(stderr, "soak: no forged resources in %s; run scripts/build first\n", resources.c_str());
        return 1;
    }
    const std::string home = fFreshHome();
    // The file system enters Resources/ below the working folder; the pack keys lie beside it.
    fSetCurrentFolder(resources + "/..");

    KC_HARNESS harness;  // the virtual clock and scripted mouse, without a display
    ERROR_COUNTER errors;
    KC_LOG_SINK* previous = fSetLogSink(&errors);
    KC_APP app;
    gRecording = new KC_RECORDING_BACKEND;  // the application hands it to the render device
    app.renderBackend.reset(gRecording);
    gSlots.update = fCreateCallback(fUpdate);
    gSlots.draw = fCreateCallback(fDraw);
    app.fStart("Amberfall");
    app.fpsLimit = 0;
    const std::string trouble = fAddGamePacks({{"XML/config", true},
                                               {"XML/levels", true},
                                               {"data/tiles", true},
                                               {"data/fonts", true},
                                               {"data/btns", true},
                                               {"data/surfaces", true}});
    if (!trouble.empty()) {
        std::fprintf(stderr, "soak: %s\n", trouble.c_str());
        return 1;
    }
    MAHJONG_CONSTS* consts = fGetConsts();

    auto play = std::make_unique<PLAY>();
    gPlay = play.get();
    // A new player of a new profile file, as the players screen makes one.
    const std::string profile = fPlayerFilePath();
    fCheckPlayerFile(profile, gLoader->fLoadXml("default_player.xml"));
    play->player.fReset(u"Soak");
    play->player.filePath = profile;
    play->sounds = std::make_unique<MAHJONG_SOUND_MANAGER>(consts->sound);
    play->pauseOverlay = std::make_unique<KC_SPRITE>(gLoader->fSubscribeImage("Dark_back.png"));
    play->popup = std::make_unique<KC_SPRITE>(gLoader->fSubscribeImage("pazz.png"));
    play->popup->fSetPivot(0);
    play->layout =
        std::make_unique<MAHJONG_LAYOUT>(play->player.tileSet, &play->player, false, play->pauseOverlay.get());
    play->panel = std::make_unique<MAHJONG_GAME_PANEL>(&play->player);
    play->layout->panel = play->panel.get();
    play->layout->sounds = play->sounds.get();
    play->layout->popupImage = play->popup.get();
    play->layout->showLevelTime = 0.6f;
    play->layout->hideLevelTime = 0.6f;

    std::printf("level     won  tries  stars  moves  shuffles  seconds  errors\n");
    SOAK soak(harness, app);
    int won = 0, played = 0;
    long rssAtTen = 0;
    for (int index = first; index < first + levels && index < MAHJONG_PLAYER::PACKS * MAHJONG_PLAYER::LEVELS; ++index) {
        const int pack = index / MAHJONG_PLAYER::LEVELS + 1, level = index % MAHJONG_PLAYER::LEVELS + 1;
        const int errorsAtStart = errors.errors;
        const LEVEL_RESULT r = soak.fPlayLevel(pack, level);
        ++played;
        if (r.won) ++won;
        std::printf("pk%dlv%-3d  %-3s  %5d  %5d  %5d  %8d  %7.0f  %6d\n", pack, level, r.won ? "yes" : "NO", r.tries,
                    r.stars, r.moves, r.shuffles, r.seconds, errors.errors - errorsAtStart);
        std::fflush(stdout);
        if (played == 10) rssAtTen = fResidentKb();
    }
    const long rssAtEnd = fResidentKb();
    std::printf("\nlevels won %d of %d\nerror lines %d (start-up included)\n", won, played, errors.errors);
    for (const std::string& line : errors.distinct) std::printf("  %s\n", line.c_str());
    std::printf("resident memory: %.1f MB at level 10, %.1f MB at the end (%+.1f MB)\n", rssAtTen / 1024.0,
                rssAtEnd / 1024.0, (rssAtEnd - rssAtTen) / 1024.0);

    std::fflush(stdout);
    fSetLogSink(previous);
    std::error_code ignored;
    if (!home.empty()) std::filesystem::remove_all(home, ignored);
    return won == played ? 0 : 1;
}
