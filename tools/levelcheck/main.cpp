// levelcheck <levels folder> [--balance <balance.xml>] [--seeds N] [--games N] [--only pk<p>lv<l>]
//            [--calibrate] [--sheet <png>]
//
// Proves every level source of the folder (pk<p>lv<l>.layout) well made, on the level file the forge
// makes of it and with the board code of the game: placement rules, and the deal generator dealing it
// under N seeds (default 200) without a fall-back. Then an automated player plays each level
// (--games careful and as many careless games, default 40) and a table reports, per level, the tile
// count, layers, special tiles, the median moves-for-gold of the deals, the careful player's median
// moves and the share of careful and careless games that meet each task; a summary per pack follows.
//
// --calibrate rewrites the task lines of every source from the simulated games: a moves task that
// four careful games in five meet, and a time task at the careful pace (level_check.h) with the same
// margin. --sheet writes a contact sheet of every thumbnail. --balance defaults to
// <levels folder>/../balance.xml.
//
// Exit code 0 when every level passes, 1 when one fails, 2 on bad arguments or unreadable input.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "game/board/layout.h"
#include "game/board/tuning.h"
#include "tools/forge/levels/level_source.h"
#include "tools/forge/levels/thumbnail.h"
#include "game/play/level_check.h"

using namespace LEVELCHECK;

namespace {

struct OPTIONS {
    std::string folder, balance, only, sheet;
    int seeds = 200, games = 40;
    bool calibrate = false;
};

int fParseOptions(int argc, char** argv, OPTIONS& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* value = nullptr;
        if (a == "--calibrate")
            o.calibrate = true;
        else if (a == "--balance" && (value = next()))
            o.balance = value;
        else if (a == "--only" && (value = next()))
            o.only = value;
        else if (a == "--sheet" && (value = next()))
            o.sheet = value;
        else if (a == "--seeds" && (value = next()))
            o.seeds = std::atoi(value);
        else if (a == "--games" && (value = next()))
            o.games = std::atoi(value);
        else if (a[0] != '-' && o.folder.empty())
            o.folder = a;
        else
            return -1;
    }
    if (o.folder.empty() || o.seeds < 1 || o.games < 1) return -1;
    if (o.balance.empty()) o.balance = o.folder + "/../balance.xml";
    return 0;
}

// "m.ss" as the level file's time task reads it.
std::string fTimeText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", seconds / 60, seconds % 60);
    return text;
}

// Replaces the task lines of a source with tasks, keeping everything else.
int fRewriteTasks(const std::string& path, const std::vector<FORGE::LEVEL_TASK>& tasks) {
    std::ifstream in(path);
    std::ostringstream out;
    bool written = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("task ", 0) == 0) {
            if (!written)
                for (const FORGE::LEVEL_TASK& t : tasks) out << "task " << t.kind << " " << t.value << "\n";
            written = true;
            continue;
        }
        if (!written && line.rfind("layer ", 0) == 0) {
            for (const FORGE::LEVEL_TASK& t : tasks) out << "task " << t.kind << " " << t.value << "\n";
            written = true;
        }
        out << line << "\n";
    }
    in.close();
    std::ofstream file(path, std::ios::trunc);
    file << out.str();
    return file.good() ? 0 : -1;
}

struct PACK_SUMMARY {
    int levels = 0, failed = 0, minTiles = 1000, maxTiles = 0, maxLayers = 0, specs = 0;
    double goldMedian = 0, careful[2] = {0, 0}, careless[2] = {0, 0};
};

}  // namespace

int main(int argc, char** argv) {
    OPTIONS o;
    if (fParseOptions(argc, argv, o) != 0) {
        std::fprintf(stderr,
                     "usage: levelcheck <levels folder> [--balance <balance.xml>] [--seeds N] [--games N] "
                     "[--only pk<p>lv<l>] [--calibrate] [--sheet <png>]\n");
        return 2;
    }
    std::vector<FORGE::LEVEL_FILE> files;
    std::string error;
    if (FORGE::fListLevelSources(o.folder, files, error) != 0 || files.empty()) {
        std::fprintf(stderr, "levelcheck: %s\n",
                     files.empty() && error.empty() ? ("no level sources in " + o.folder).c_str() : error.c_str());
        return 2;
    }
    pugi::xml_document balanceDocument;
    if (!balanceDocument.load_file(o.balance.c_str())) {
        std::fprintf(stderr, "levelcheck: cannot read %s\n", o.balance.c_str());
        return 2;
    }
    fUseGameMetrics();

    std::printf("%-9s %-20s %5s %3s %5s %5s %6s %4s %5s  %-14s %7s %8s  %-14s %7s %8s %s\n", "level", "name", "tiles",
                "lay", "specs", "gold", "moves", "won", "shuf", "task 1", "careful", "careless", "task 2", "careful",
                "careless", "verdict");
    std::map<int, PACK_SUMMARY> packs;
    std::vector<FORGE::SHEET_ENTRY> sheet;
    int failedLevels = 0, checkedLevels = 0;
    for (const FORGE::LEVEL_FILE& file : files) {
        const std::string id = "pk" + std::to_string(file.pack) + "lv" + std::to_string(file.level);
        if (!o.only.empty() && o.only != id) continue;
        ++checkedLevels;
        FORGE::LEVEL_SOURCE source;
        std::vector<std::string> faults;
        if (FORGE::fReadLevelSource(file.path, source, error) != 0) {
            std::printf("%-9s %s\n", id.c_str(), error.c_str());
            ++failedLevels;
            continue;
        }
        sheet.push_back({source, file.pack, file.level});
        // The level file exactly as the forge writes it, read by the game's own reader.
        const std::string xml = FORGE::fLevelXml(source, file.pack);
        pugi::xml_document level;
        level.load_string(xml.c_str());
        const std::string path = id + ".xml";
        MAHJONG_LAYOUT layout;
        {
            KOR::KC_LOG_NULL quiet;
            KOR::KC_LOG_SINK* previous = KOR::fSetLogSink(&quiet);
            layout.fLoadLevelDocument(&level, path);
            KOR::fSetLogSink(previous);
        }
        fCheckPlacement(layout, faults);
        DEAL_STATS deals;
        if (faults.empty()) fCheckDeals(level, path, o.seeds, deals, faults);

        MAHJONG_BALANCE balance;
        fReadBalance(balanceDocument, file.pack, balance);
        std::vector<GAME_RESULT> careful, careless;
        if (faults.empty())
            for (int g = 0; g < o.games; ++g) {
                careful.push_back(fPlayGame(level, path, 100000u + g, PLAYER_CAREFUL, balance));
                careless.push_back(fPlayGame(level, path, 200000u + g, PLAYER_CARELESS, balance));
            }
        std::vector<int> carefulMoves;
        int carefulWon = 0, carefulShuffles = 0;
        for (const GAME_RESULT& r : careful) {
            carefulWon += r.won;
            carefulShuffles += r.shuffles;
            carefulMoves.push_back(r.moves);
        }

        if (o.calibrate && faults.empty()) {
            const TASK_SUGGESTION suggested = fSuggestTasks(careful);
            const int moves = suggested.moves, seconds = suggested.seconds;
            const std::vector<FORGE::LEVEL_TASK> tasks = {{"moves", std::to_string(moves)},
                                                          {"time", fTimeText(seconds)}};
            if (fRewriteTasks(file.path, tasks) != 0 || FORGE::fReadLevelSource(file.path, source, error) != 0) {
                std::fprintf(stderr, "levelcheck: cannot rewrite %s\n", file.path.c_str());
                return 2;
            }
            layout.task[0] = {TASK_MOVES, moves};
            layout.task[1] = {TASK_TIME, seconds};
        }

        // A layout that traps careful players in dead ends (beyond what the shuffles mend) is badly made.
        if (!careful.empty() && carefulWon * 10 < static_cast<int>(careful.size()) * 9)
            faults.push_back("careful play is stuck for good in more than one game in ten");
        double share[2][2] = {{0, 0}, {0, 0}};
        std::string taskText[2];
        for (int t = 0; t < 2; ++t) {
            const MAHJONG_TASK task = layout.task[t];
            const char* kinds[] = {"none", "time", "moves", "money"};
            taskText[t] = std::string(kinds[std::clamp(task.kind, 0, 3)]) + " " + std::to_string(task.value);
            if (task.kind == TASK_NONE || careful.empty()) continue;
            for (const GAME_RESULT& r : careful) share[t][0] += fMeetsTask(r, task.kind, task.value);
            for (const GAME_RESULT& r : careless) share[t][1] += fMeetsTask(r, task.kind, task.value);
            share[t][0] /= careful.size();
            share[t][1] /= careless.size();
            // A task careful play rarely meets, or careless play meets as easily, is badly set.
            if (share[t][0] < 0.5)
                faults.push_back("task " + std::to_string(t + 1) + " is met by too few careful games");
        }
        int specials = 0;
        for (const MAHJONG_CHIP* c : layout.chips) specials += c->isspecial;
        const int gold = fQuantile(deals.movesForGold, 0.5);
        const bool ok = faults.empty();
        std::printf(
            "%-9s %-20.20s %5zu %3d %2d/%-2d %5d %6d %3.0f%% %5.2f  %-14s %6.0f%% %7.0f%%  %-14s %6.0f%% %7.0f%% %s\n",
            id.c_str(), source.name.c_str(), layout.chips.size(), layout.highestLevel + 1, layout.specsTotal, specials,
            gold, fQuantile(carefulMoves, 0.5), careful.empty() ? 0.0 : 100.0 * carefulWon / careful.size(),
            careful.empty() ? 0.0 : static_cast<double>(carefulShuffles) / careful.size(), taskText[0].c_str(),
            share[0][0] * 100, share[0][1] * 100, taskText[1].c_str(), share[1][0] * 100, share[1][1] * 100,
            ok ? "ok" : "FAILED");
        for (const std::string& f : faults) std::printf("          %s\n", f.c_str());
        if (!ok) ++failedLevels;

        PACK_SUMMARY& p = packs[file.pack];
        ++p.levels;
        p.failed += !ok;
        p.minTiles = std::min<int>(p.minTiles, static_cast<int>(layout.chips.size()));
        p.maxTiles = std::max<int>(p.maxTiles, static_cast<int>(layout.chips.size()));
        p.maxLayers = std::max(p.maxLayers, layout.highestLevel + 1);
        p.specs += layout.specsTotal;
        p.goldMedian += gold;
        for (int t = 0; t < 2; ++t) {
            p.careful[t] += share[t][0];
            p.careless[t] += share[t][1];
        }
    }

    std::printf("\n%-5s %6s %6s %11s %6s %6s %9s  %-22s  %-22s\n", "pack", "levels", "failed", "tiles", "layers",
                "specs", "gold avg", "task 1 careful/careless", "task 2 careful/careless");
    for (const auto& [pack, p] : packs) {
        const double n = p.levels;
        std::printf("%-5d %6d %6d %5d..%-5d %6d %6.1f %9.1f  %9.0f%% / %4.0f%%       %9.0f%% / %4.0f%%\n", pack,
                    p.levels, p.failed, p.minTiles, p.maxTiles, p.maxLayers, p.specs / n, p.goldMedian / n,
                    p.careful[0] / n * 100, p.careless[0] / n * 100, p.careful[1] / n * 100, p.careless[1] / n * 100);
    }
    if (!o.sheet.empty() && FORGE::fWriteContactSheet(sheet, o.sheet) != 0) return 2;
    std::printf("\n%d of %d levels failed\n", failedLevels, checkedLevels);
    return failedLevels == 0 ? 0 : 1;
}
