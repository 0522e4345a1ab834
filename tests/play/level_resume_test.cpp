// An unfinished level kept and put back: a board captured half-way and restored onto a fresh deal
// of the same level is the same board; the file keeps one record per player and level; a damaged
// file or a record that does not fit its level is set aside, never trusted.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include <pugixml.hpp>

#include "engine/platform/atomic_file.h"
#include "game/board/layout.h"
#include "game/play/level_resume.h"
#include "game/play/save_notices.h"
#include "tests/harness/temp_folder.h"
#include "tests/play/play_fixture.h"

namespace {

using play_test::PlayFixture;

// The tests share a small board and one path in a temporary folder. Most go through the file at
// that path; the capture test and the fit test work on the state in memory alone.
class LevelResumeTest : public PlayFixture {
protected:
    // Eight free tiles in two rows, the first pair special, dealt in list order.
    void fDeal(const std::vector<int>& types) {
        // At least eight types are needed, since the last mark goes to row[7]. fRow sets five
        // tiles to a row, so eight give a row of five and a row of three.
        const std::vector<MAHJONG_CHIP*> row = fRow(types);
        row[0]->isspecial = row[1]->isspecial = true;
        row[7]->isbonus = true;
        layout->dealOrder = row;
        // The answer is dropped; the call is made for what it updates in the layout, so it has to
        // follow the special marks. The history starts last, when faces, marks and deal order are
        // all in place.
        layout->fIsLevelWon();
        layout->balance.scorePair = 10;
        layout->fStartHistory();
    }
    // Where each tile stands (grid x, y) and what it shows.
    std::map<std::pair<float, float>, std::tuple<int, bool, bool>> fFaces() const {
        // Keyed by place because the restored board belongs to another layout, where pointers
        // differ and the list order may too. One tile per place is assumed, as on this flat board;
        // stacked tiles would overwrite each other.
        std::map<std::pair<float, float>, std::tuple<int, bool, bool>> faces;
        for (const MAHJONG_CHIP* chip : layout->chips)
            faces[{chip->pos.x, chip->pos.y}] = {chip->type, chip->isspecial, chip->isbonus};
        return faces;
    }
    // Must stay above path, whose initialiser reads folder.path: members are initialised in the
    // order they are declared.
    KOR::KC_TEMP_FOLDER folder;
    std::string path = folder.path + "/unfinished.xml";
};

TEST_F(LevelResumeTest, ABoardCapturedHalfWayIsRestoredOntoAFreshDeal) {
    fDeal({5, 5, 6, 6, 7, 7, 8, 8});
    const std::vector<MAHJONG_CHIP*> dealt = layout->chips;
    // Tiles 2 and 3 are the plain sixes. The special pair 0 and 1 stays on the board, so the level
    // goes on and no special counts as collected.
    ASSERT_EQ(fTakePair(dealt[2], dealt[3]), BOARD_PAIR_TAKEN);
    // Longer than the fixture's flight of 0.5 seconds, so a single frame ends it.
    fFrame(0.6f);  // the pair flies off and leaves the list
    ASSERT_EQ(layout->chips.size(), 6u);
    // These values differ from what the fresh deal below starts with, so finding them again shows
    // that the restore set them.
    layout->elapsedTime = 83.5f;
    panel->fSetMultiplier(3);
    layout->multiplierProgress = 110;
    layout->highestMultiplier = 3;
    player->fBonus(BONUS_SHUFFLE).charge = 2;
    const auto faces = fFaces();
    // One number per place: x stays far below 1000, so a tile at (4, 4) gives 4004 and no two
    // places share a number. Plain numbers are kept because the tiles themselves go when the
    // layout is replaced.
    std::vector<float> order;  // the deal's removal sequence, by where its tiles stand
    for (const MAHJONG_CHIP* chip : layout->dealOrder) order.push_back(chip->pos.x + 1000.0f * chip->pos.y);
    MAHJONG_RESUME_STATE state = fCaptureLevel(*layout);
    // The capture is given the layout alone, so the caller adds the signature that fResumeFits
    // compares later.
    state.signature = "sig";
    EXPECT_EQ(state.current.specialsCollected, 0);
    // Counts the tiles dealt, not the six still lying there, because the state is later matched
    // against a full fresh deal.
    EXPECT_EQ(state.dealtChips, 8);

    // The same level dealt again with other faces, as a fresh deal would.
    layout = std::make_unique<MAHJONG_LAYOUT>();
    layout->player = player.get();
    layout->panel = panel.get();
    // Player and panel outlive the old layout and still hold its values. Without this reset the
    // checks on score, multiplier and charge would pass even if the restore did nothing.
    panel->fSetScore(0);
    panel->fSetMultiplier(1);
    player->fBonus(BONUS_SHUFFLE).charge = player->fBonus(BONUS_SHUFFLE).maxCharge;
    // None of these faces occurs in the first deal, so each face that matches afterwards must come
    // from the state.
    fDeal({9, 9, 10, 10, 11, 11, 12, 12});
    // The fit is checked before the restore, which lays the state over a complete deal of the same
    // places: eight tiles here, of which six remain.
    ASSERT_TRUE(fResumeFits(state, "sig", 8));
    fRestoreLevel(state, *layout);

    EXPECT_EQ(fFaces(), faces);
    EXPECT_EQ(layout->specsTotal, 2);
    EXPECT_EQ(panel->score, state.current.score);
    // Rules out that the line above compared zero with zero.
    EXPECT_GT(panel->score, 0);
    EXPECT_EQ(panel->multiplier, 3);
    EXPECT_EQ(layout->multiplierProgress, 110);
    EXPECT_EQ(layout->highestMultiplier, 3);
    EXPECT_FLOAT_EQ(layout->elapsedTime, 83.5f);
    EXPECT_EQ(layout->movesMade, 1);
    EXPECT_EQ(player->fBonus(BONUS_SHUFFLE).charge, std::min(2, player->fBonus(BONUS_SHUFFLE).maxCharge));
    ASSERT_EQ(layout->dealOrder.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(layout->dealOrder[i]->pos.x + 1000.0f * layout->dealOrder[i]->pos.y, order[i]) << i;
    EXPECT_GT(layout->availableMoves, 0) << "the free flags and moves are counted afresh";
}

TEST_F(LevelResumeTest, TheFileKeepsOneRecordPerPlayerAndLevel) {
    MAHJONG_RESUME_STATE s;
    s.signature = "abc";
    s.dealtChips = 4;
    // In order: tile number, face, special, bonus, place in the deal order. The numbers 0 and 2
    // leave a gap, as on a board with tiles already taken, so the number must be stored and not
    // derived from the list position.
    s.current.chips = {{0, 3, true, false, 0}, {2, 3, false, true, 1}};
    struct Key {
        const char* player;
        int pack, level, score;
    };
    // The last key repeats the first with another score: 40 must replace 10 and not stand beside
    // it. One name is Cyrillic with a combining accent, to see that such a key survives the file.
    const Key keys[] = {{"Ann", 1, 1, 10}, {"Ann", 1, 2, 20}, {"Бо́рис", 1, 1, 30}, {"Ann", 1, 1, 40}};
    for (const Key& k : keys) {
        s.pack = k.pack;
        s.level = k.level;
        s.current.score = k.score;
        ASSERT_EQ(fWriteUnfinishedLevel(path, k.player, s), 1);
    }
    struct Expect {
        const char* player;
        int pack, level;
        int found, score;
    };
    // The two misses differ from a kept record in one part each: a pack not written, and a player
    // not written. Both return 0, which means no record and not a damaged file.
    const Expect expects[] = {
        {"Ann", 1, 1, 1, 40}, {"Ann", 1, 2, 1, 20}, {"Бо́рис", 1, 1, 1, 30}, {"Ann", 2, 1, 0, 0}, {"Eve", 1, 1, 0, 0}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(std::string(e.player) + " " + std::to_string(e.pack) + "/" + std::to_string(e.level));
        MAHJONG_RESUME_STATE read;
        EXPECT_EQ(fReadUnfinishedLevel(path, e.player, e.pack, e.level, read), e.found);
        if (!e.found) continue;
        EXPECT_EQ(read.current.score, e.score);
        ASSERT_EQ(read.current.chips.size(), 2u);
        EXPECT_EQ(read.current.chips[1].index, 2);
        EXPECT_TRUE(read.current.chips[1].bonus);
        EXPECT_TRUE(read.current.chips[0].special);
        EXPECT_EQ(read.current.chips[1].order, 1);
    }
    EXPECT_EQ(fForgetUnfinishedLevel(path, "Ann", 1, 1), 1);
    // The second call finds nothing left to remove and says so with 0.
    EXPECT_EQ(fForgetUnfinishedLevel(path, "Ann", 1, 1), 0);
    MAHJONG_RESUME_STATE read;
    EXPECT_EQ(fReadUnfinishedLevel(path, "Ann", 1, 2, read), 1) << "the player's other level stays";
    EXPECT_EQ(fReadUnfinishedLevel(path, "Бо́рис", 1, 1, read), 1) << "so does the other player's";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().filename(), "unfinished.xml") << "written through a temporary file renamed over it";
}

TEST_F(LevelResumeTest, ADamagedFileIsSetAsideWithALogLineAndWritingStartsAfresh) {
    // The temporary stream closes at the end of the statement, so the cut-off text is on disk
    // before the read.
    std::ofstream(path) << "<unfinished><level player=\"Ann\" pack=\"1\"";
    MAHJONG_RESUME_STATE read;
    EXPECT_EQ(fReadUnfinishedLevel(path, "Ann", 1, 1, read), -1);
    EXPECT_TRUE(log.text.find("unfinished levels: " + path + " cannot be read") != std::string::npos) << log.text;
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged")) << "kept for a look, not lost";
    EXPECT_FALSE(std::filesystem::exists(path));
    MAHJONG_RESUME_STATE s;
    s.pack = s.level = 1;
    // This state has no tiles and is still written and read back: whether a record suits its level
    // is left to fResumeFits.
    EXPECT_EQ(fWriteUnfinishedLevel(path, "Ann", s), 1);
    EXPECT_EQ(fReadUnfinishedLevel(path, "Ann", 1, 1, read), 1);
}

TEST_F(LevelResumeTest, AbsurdNumbersAreClampedOnReadingWithALine) {
    std::ofstream(path) << "<unfinished><level player=\"Ann\" pack=\"1\" level=\"1\" signature=\"s\" chips=\"8\""
                           " score=\"-1000000000\" multiplier=\"2000000000\" progress=\"-3\" highest=\"-9\""
                           " elapsed=\"nan\" moves=\"-5\" collected=\"99\"><chip i=\"0\" type=\"3\"/></level></unfinished>";
    MAHJONG_RESUME_STATE read;
    ASSERT_EQ(fReadUnfinishedLevel(path, "Ann", 1, 1, read), 1);
    EXPECT_EQ(read.current.score, 0);
    EXPECT_EQ(read.current.multiplier, MAHJONG_RESUME_STATE::MAX_MULTIPLIER);
    EXPECT_EQ(read.current.progress, 0);
    // The -9 is raised to the multiplier after that was itself clamped, so the two must be handled
    // in this order.
    EXPECT_EQ(read.current.highestMultiplier, read.current.multiplier) << "never below the multiplier reached";
    // Comparisons with nan are false, so a check that merely asks whether the value is too low or
    // too high would let it through.
    EXPECT_EQ(read.current.elapsed, 0.0f);
    EXPECT_EQ(read.current.moves, 0);
    // The limit comes from the record's own chips value: 99 collected out of 8 dealt becomes 8.
    EXPECT_EQ(read.current.specialsCollected, 8) << "no more than the tiles dealt";
    for (const char* line : {"unfinished levels: score -1000000000 is not 0..999999999, 0 is used",
                             "unfinished levels: moves -5 is not 0..8, 0 is used",
                             "unfinished levels: elapsed nan is not 0..360000, 0 is used"})
        EXPECT_TRUE(log.fHasLine(line)) << line << "\n" << log.text;
}

TEST_F(LevelResumeTest, AWriteThatFailsIsToldToThePlayer) {
    // The notices are shared beyond this test; emptied first, so that the one read below comes
    // from this write.
    fSaveNotices().fReset();
    MAHJONG_RESUME_STATE s;
    s.pack = s.level = 1;
    {
        // The braces end the full disk before the notice is read.
        KOR::KC_FULL_DISK full(16);
        EXPECT_EQ(fWriteUnfinishedLevel(path, "Ann", s), 0);
    }
    MAHJONG_SAVE_NOTICE notice;
    ASSERT_TRUE(fSaveNotices().fNext(notice));
    EXPECT_EQ(notice.kind, MAHJONG_SAVE_NOTICE::NOT_SAVED);
    EXPECT_EQ(notice.folder, folder.path);
    EXPECT_EQ(notice.cause, "File too large");
}

TEST_F(LevelResumeTest, OnlyAStateThatFitsItsLevelIsTrusted) {
    MAHJONG_RESUME_STATE good;
    good.signature = "sig";
    good.dealtChips = 4;
    // With four tiles dealt, 3 is the highest valid number, so the case that sets 4 tries the
    // first one beyond it.
    good.current.chips = {{0, 3}, {3, 3}};
    struct Case {
        const char* what;
        void (*change)(MAHJONG_RESUME_STATE&);
        bool fits;
    };
    const Case cases[] = {
        {"as written", [](MAHJONG_RESUME_STATE&) {}, true},
        {"another level file", [](MAHJONG_RESUME_STATE& s) { s.signature = "other"; }, false},
        {"another number of tiles", [](MAHJONG_RESUME_STATE& s) { s.dealtChips = 6; }, false},
        {"a tile beyond the deal", [](MAHJONG_RESUME_STATE& s) { s.current.chips[1].index = 4; }, false},
        {"a negative tile", [](MAHJONG_RESUME_STATE& s) { s.current.chips[1].index = -1; }, false},
        {"one tile twice", [](MAHJONG_RESUME_STATE& s) { s.current.chips[1].index = 0; }, false},
        {"a face out of range", [](MAHJONG_RESUME_STATE& s) { s.current.chips[0].type = TILE_TYPES; }, false},
        {"a face never dealt", [](MAHJONG_RESUME_STATE& s) { s.current.chips[0].type = -1; }, false},
        {"no tiles at all", [](MAHJONG_RESUME_STATE& s) { s.current.chips.clear(); }, false},
    };
    for (const Case& c : cases) {
        // Each case changes one thing in a fresh copy, so a refusal can be put down to that change
        // alone.
        MAHJONG_RESUME_STATE s = good;
        c.change(s);
        EXPECT_EQ(fResumeFits(s, "sig", 4), c.fits) << c.what;
    }
}

TEST(LevelResumeFiles, TheFileLiesBesidePlayerXmlAndTheSignatureFollowsTheLevel) {
    EXPECT_EQ(fUnfinishedLevelsPath("/home/a/Documents/Quillwork/Amberfall/player.xml"),
              "/home/a/Documents/Quillwork/Amberfall/unfinished.xml");
    EXPECT_EQ(fUnfinishedLevelsPath(""), "");
    pugi::xml_document a, b;
    // The two levels differ in a single posy, 2 against 4, which must be enough to change the
    // signature. A tile moved in a level file therefore makes its kept records unfit.
    ASSERT_TRUE(a.load_string("<tiles><tile posx=\"2\" posy=\"2\" level=\"0\"/></tiles>"));
    ASSERT_TRUE(b.load_string("<tiles><tile posx=\"2\" posy=\"4\" level=\"0\"/></tiles>"));
    EXPECT_EQ(fLevelSignature(&a), fLevelSignature(&a));
    EXPECT_NE(fLevelSignature(&a), fLevelSignature(&b));
    EXPECT_EQ(fLevelSignature(nullptr), "");
}

}  // namespace
