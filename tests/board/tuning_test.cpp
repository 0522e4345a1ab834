// Value rules of the tuning files and the board's readers of fx_params.xml and balance.xml.
#include <cstdint>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "game/board/tuning.h"

namespace {

// Checks how attribute text becomes flags, colours and numbers, then how whole documents fill the
// effect, screen time and balance structs. Value tests wrap one string in a one-attribute
// document, while reader tests parse literal XML through fParse, which reports a failed load but
// still returns the document. Structs are often reused for a second read, so later zeros prove
// that old values are overwritten.
pugi::xml_document fParse(const char* text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return document;
}

// The value of attribute v of a one-element document <e v="..."/>.
struct ATTRIBUTE {
    // Sets the value directly on the tree instead of parsing XML text, so leading and trailing
    // spaces reach the reader exactly as the case tables give them.
    explicit ATTRIBUTE(const char* value) { document.append_child("e").append_attribute("v") = value; }
    // Returns a handle into the document member, not a copy. The temporary ATTRIBUTE lives until
    // the calling expression ends, so the handle must not be stored beyond it.
    pugi::xml_attribute fGet() const { return document.child("e").attribute("v"); }
    pugi::xml_document document;
};

TEST(TuningValueTest, BoolIsTrueOnlyForTheExactText) {
    struct {
        const char* text;
        bool expected;
    } cases[] = {{"true", true},   {"True", false},  {"TRUE", false}, {"1", false},
                 {"true ", false}, {" true", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(fTuningBool(ATTRIBUTE(c.text).fGet()), c.expected) << '"' << c.text << '"';
    // A default-constructed attribute is pugixml's null handle, which a lookup of an absent
    // attribute also returns.
    EXPECT_FALSE(fTuningBool(pugi::xml_attribute()));
}

TEST(TuningValueTest, ColourIsHexReadUpToTheFirstNonHexCharacter) {
    // Reading stops at the first non-hex character: 80FFzz12 gives 0x80FF, and 0x10 gives 0
    // because x ends it after the first digit. A leading space is not skipped. Nine digits
    // overflow 32 bits and saturate to 0xFFFFFFFF instead of keeping the low digits.
    struct {
        const char* text;
        uint32_t expected;
    } cases[] = {
        {"FFF6CF5A", 0xFFF6CF5Au},
        {"ff8cf08c", 0xFF8CF08Cu},
        {"80FFzz12", 0x80FFu},
        {"12G4", 0x12u},
        {"xyz", 0u},
        {"", 0u},
        {"0x10", 0u},
        {" FF", 0u},
        {"123456789", 0xFFFFFFFFu},
    };
    for (const auto& c : cases) EXPECT_EQ(fTuningColor(ATTRIBUTE(c.text).fGet()), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(fTuningColor(pugi::xml_attribute()), 0u);
}

TEST(TuningValueTest, NumbersReadAsDecimalAndMissingAsZero) {
    EXPECT_EQ(fTuningInt(ATTRIBUTE("60").fGet()), 60);
    EXPECT_EQ(fTuningInt(ATTRIBUTE("-300").fGet()), -300);
    // Trailing text is ignored rather than rejected, and 7.9 below stops at the dot, so it is cut
    // to 7, not rounded.
    EXPECT_EQ(fTuningInt(ATTRIBUTE("12px").fGet()), 12);
    EXPECT_EQ(fTuningInt(ATTRIBUTE("0x1F").fGet()), 0);  // decimal only
    EXPECT_EQ(fTuningInt(ATTRIBUTE("7.9").fGet()), 7);
    EXPECT_EQ(fTuningInt(pugi::xml_attribute()), 0);
    EXPECT_FLOAT_EQ(fTuningFloat(ATTRIBUTE("0.35").fGet()), 0.35f);
    EXPECT_FLOAT_EQ(fTuningFloat(ATTRIBUTE("-2.5").fGet()), -2.5f);
    EXPECT_FLOAT_EQ(fTuningFloat(pugi::xml_attribute()), 0.0f);
}

TEST(TuningEffectsTest, EveryEntryLandsInItsOwnField) {
    // Every value here is different, so two swapped entries cannot pass unnoticed. Odd spellings
    // such as highligh_tile_duration and durration are the keys the reader looks up; correcting
    // them only here would make their fields read as zero.
    pugi::xml_document fx = fParse(R"(<effects>
        <showspecial hide_speed="0.11" show_speed="0.12" hide_layer_delay="0.13" show_delay="0.14"/>
        <show_level_speed_up val="0.15"/>
        <alpha_additive transparency="80"/>
        <show_layers_delay val="0.16"/>
        <highligh_tile_duration val="0.17"/>
        <darken_tiles_duration val="0.18"/>
        <border_alpha_duration val="0.19"/>
        <remove_chip_bezier_durration val="0.9"/>
        <remove_chip_bezier_end val_x="880" val_y="30"/>
        <remove_chip_bezier_mid val_x="640" val_y="520"/>
        <pts_delay_time val="0.45"/>
        <pts_fade_time val="0.2"/>
        <pts_height val="40"/>
        <fade_time val="1.1"/><delay_time val="1.2"/><incr_to_scale val="1.3"/><scale_dur val="1.4"/>
        <fade_durr val="1.5"/><flash_delay val="1.6"/><cicles_count val="3"/><flash_count val="5"/>
    </effects>)");
    MAHJONG_EFFECTS e;
    MAHJONG_PANEL_EFFECTS p;
    fReadEffects(fx, e, p);
    EXPECT_FLOAT_EQ(e.hideSpeed, 0.11f);
    EXPECT_FLOAT_EQ(e.showSpeed, 0.12f);
    EXPECT_FLOAT_EQ(e.hideLayerDelay, 0.13f);
    EXPECT_FLOAT_EQ(e.showDelay, 0.14f);
    EXPECT_FLOAT_EQ(e.showLevelSpeedUp, 0.15f);
    EXPECT_EQ(e.alphaAdditive, 80);
    EXPECT_FLOAT_EQ(e.showLayersDelay, 0.16f);
    EXPECT_FLOAT_EQ(e.highlightDuration, 0.17f);
    EXPECT_FLOAT_EQ(e.darkenDuration, 0.18f);
    EXPECT_FLOAT_EQ(e.borderAlphaDuration, 0.19f);
    EXPECT_FLOAT_EQ(e.flightDuration, 0.9f);
    EXPECT_FLOAT_EQ(e.flightEndX, 880.0f);
    EXPECT_FLOAT_EQ(e.flightEndY, 30.0f);
    EXPECT_FLOAT_EQ(e.flightMidX, 640.0f);
    EXPECT_FLOAT_EQ(e.flightMidY, 520.0f);
    EXPECT_FLOAT_EQ(e.ptsDelayTime, 0.45f);
    EXPECT_FLOAT_EQ(e.ptsFadeTime, 0.2f);
    EXPECT_EQ(e.ptsHeight, 40);
    EXPECT_FLOAT_EQ(p.fadeTime, 1.1f);
    EXPECT_FLOAT_EQ(p.delayTime, 1.2f);
    EXPECT_FLOAT_EQ(p.incrToScale, 1.3f);
    EXPECT_FLOAT_EQ(p.scaleDur, 1.4f);
    EXPECT_FLOAT_EQ(p.fadeDurr, 1.5f);
    EXPECT_FLOAT_EQ(p.flashDelay, 1.6f);
    EXPECT_EQ(p.ciclesCount, 3);
    EXPECT_EQ(p.flashCount, 5);

    // A missing file reads as zeros, overwriting what was there.
    fReadEffects(pugi::xml_document(), e, p);
    EXPECT_FLOAT_EQ(e.flightDuration, 0.0f);
    EXPECT_EQ(p.flashCount, 0);
}

TEST(TuningEffectsTest, ScreenTimesComeFromTheirEntries) {
    // The extra show_layers_delay uses 0.9, a value no screen time expects, so reading the wrong
    // entry would show.
    pugi::xml_document fx = fParse(R"(<effects><fade_in_out_time val="0.45"/><show_level_time val="0.4"/>
        <hide_level_time val="0.55"/><show_layers_delay val="0.9"/></effects>)");
    MAHJONG_SCREEN_TIMES t;
    fReadScreenTimes(fx, t);
    EXPECT_FLOAT_EQ(t.fadeTime, 0.45f);
    EXPECT_FLOAT_EQ(t.showLevelTime, 0.4f);
    EXPECT_FLOAT_EQ(t.hideLevelTime, 0.55f);
    fReadScreenTimes(pugi::xml_document(), t);
    EXPECT_FLOAT_EQ(t.showLevelTime, 0.0f);
    EXPECT_FLOAT_EQ(t.hideLevelTime, 0.0f);
}

struct TuningBalanceTest : ::testing::Test {
    // The order of the children matters: level id 1 stands before pack id 1, and 012 before 12, so
    // a search by element name or by numeric id would pick the wrong entry. Each test gets its own
    // freshly parsed copy.
    pugi::xml_document balance = fParse(R"(<balance>
        <multiplier multi_bonus="0.3" multi_pair="2" multi_incr_ap="3" multi_time_decr="25"/>
        <packs>
            <pack id="2" score_one="15"/>
            <!-- not a pack -->
            <level id="1" score_one="10" score_pair="20" score_one_spec="30" score_pair_spec="60"
                   score_all_clickable="11" score_end_level="5" xp1="1" xp2="2" xp3="4"/>
            <pack id="1" score_one="999"/>
            <pack id="012" score_one="77"/>
            <pack id="12" score_one="12"/>
        </packs>
    </balance>)");
};

TEST_F(TuningBalanceTest, MultiplierKeysAreKeptInTenthsAndTheDecayAsWritten) {
    MAHJONG_BALANCE b;
    fReadBalance(balance, 1, b);
    // Scaled by ten into whole numbers: 0.3 becomes 3, 2 becomes 20 and 3 becomes 30.
    EXPECT_EQ(b.multiBonus, 3);
    EXPECT_EQ(b.multiPair, 20);
    EXPECT_EQ(b.multiStep, 30);
    EXPECT_EQ(b.multiDecayTime, 25);  // tenths of a second: 2.5 s
}

TEST_F(TuningBalanceTest, PackIsTheFirstChildWithThatExactIdWhateverItsName) {
    MAHJONG_BALANCE b;
    fReadBalance(balance, 1, b);
    EXPECT_EQ(b.scoreOne, 10);
    EXPECT_EQ(b.scorePair, 20);
    EXPECT_EQ(b.scoreOneSpec, 30);
    EXPECT_EQ(b.scorePairSpec, 60);
    EXPECT_EQ(b.scoreAllClickable, 11);
    EXPECT_EQ(b.scoreEndLevel, 5);
    EXPECT_EQ(b.xp1, 1);
    EXPECT_EQ(b.xp2, 2);
    EXPECT_EQ(b.xp3, 4);
    fReadBalance(balance, 12, b);
    EXPECT_EQ(b.scoreOne, 12);  // "012" is not 12
    fReadBalance(balance, 2, b);
    EXPECT_EQ(b.scoreOne, 15);
    // Pack 2 has no xp3, and the first read left 4 in this field, so absent attributes reset it.
    EXPECT_EQ(b.xp3, 0);
}

TEST_F(TuningBalanceTest, UnknownPackOrMissingFileReadsAsZero) {
    MAHJONG_BALANCE b;
    fReadBalance(balance, 5, b);
    EXPECT_EQ(b.scoreOne, 0);
    // The multiplier does not depend on the pack being found.
    EXPECT_EQ(b.multiStep, 30);
    fReadBalance(pugi::xml_document(), 1, b);
    EXPECT_EQ(b.multiStep, 0);
    EXPECT_EQ(b.scorePair, 0);
}

}  // namespace
