/*
 * Turns attribute text into numbers, flags and colours, and fills the board's settings records
 * from parsed documents. The small value readers at the top hold the conversion rules, and the
 * record readers below go through them for each field. Missing elements need no checks, because
 * pugixml hands back empty nodes and attributes that read as empty text and so end up as 0. The
 * record readers assign their fields without looking at earlier contents, so a record can be
 * filled again from another document.
 */
#include "game/board/tuning.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// strtoll itself stops at the limits of long long, so even longer numbers still reach the clamps
// below: "3000000000" gives 2147483647 and "12px" gives 12.
int fTuningInt(const pugi::xml_attribute& attribute) {
    long long value = std::strtoll(attribute.value(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float fTuningFloat(const pugi::xml_attribute& attribute) { return attribute.as_float(); }

int fTuningTruncate(double value) {
    // NaN fails both range comparisons and would reach the cast, so it is sorted out first.
    // Converting a value outside the int range is undefined, hence the limits before the cast.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

bool fTuningBool(const pugi::xml_attribute& attribute) { return std::strcmp(attribute.value(), "true") == 0; }

uint32_t fTuningColor(const pugi::xml_attribute& attribute) {
    uint64_t value = 0;
    for (const char* c = attribute.value(); *c; ++c) {
        int digit;
        if (*c >= '0' && *c <= '9')
            digit = *c - '0';
        else if (*c >= 'a' && *c <= 'f')
            digit = *c - 'a' + 10;
        else if (*c >= 'A' && *c <= 'F')
            digit = *c - 'A' + 10;
        else
            break;
        // The value is at most 0xFFFFFFFF before this step, so one more digit cannot overflow 64
        // bits. "1f" goes from 1 to 1 * 16 + 15 = 31.
        value = value * 16 + digit;
        if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(value);
}

namespace {

// An absent child passes an empty node on to attribute(), so the result is 0 without a test.
float fVal(const pugi::xml_node& effects, const char* child) {
    return fTuningFloat(effects.child(child).attribute("val"));
}

int fValInt(const pugi::xml_node& effects, const char* child) {
    return fTuningInt(effects.child(child).attribute("val"));
}

// The multiplier keys are written in whole steps and kept in tenths; rounding keeps 0.3 at 3.
int fTenths(const pugi::xml_attribute& attribute) {
    // A plain cast would lose a whole tenth whenever the product falls just short of it; 1.5 in
    // the file becomes 15.
    return static_cast<int>(std::lround(fTuningFloat(attribute) * 10.0f));
}

}  // namespace

void fReadEffects(const pugi::xml_document& document, MAHJONG_EFFECTS& effects, MAHJONG_PANEL_EFFECTS& panel) {
    pugi::xml_node root = document.child("effects");
    pugi::xml_node special = root.child("showspecial");
    effects.hideSpeed = fTuningFloat(special.attribute("hide_speed"));
    effects.showSpeed = fTuningFloat(special.attribute("show_speed"));
    effects.hideLayerDelay = fTuningFloat(special.attribute("hide_layer_delay"));
    effects.showDelay = fTuningFloat(special.attribute("show_delay"));
    effects.showLevelSpeedUp = fVal(root, "show_level_speed_up");
    // This entry keeps its number in "transparency", not in "val", so fValInt cannot read it.
    effects.alphaAdditive = fTuningInt(root.child("alpha_additive").attribute("transparency"));
    effects.showLayersDelay = fVal(root, "show_layers_delay");
    // Element names are matched letter for letter, so the spellings here have to stay the same as
    // in the file.
    effects.highlightDuration = fVal(root, "highligh_tile_duration");
    effects.darkenDuration = fVal(root, "darken_tiles_duration");
    effects.borderAlphaDuration = fVal(root, "border_alpha_duration");
    effects.flightDuration = fVal(root, "remove_chip_bezier_durration");
    pugi::xml_node end = root.child("remove_chip_bezier_end");
    effects.flightEndX = fTuningFloat(end.attribute("val_x"));
    effects.flightEndY = fTuningFloat(end.attribute("val_y"));
    pugi::xml_node mid = root.child("remove_chip_bezier_mid");
    effects.flightMidX = fTuningFloat(mid.attribute("val_x"));
    effects.flightMidY = fTuningFloat(mid.attribute("val_y"));
    effects.ptsDelayTime = fVal(root, "pts_delay_time");
    effects.ptsFadeTime = fVal(root, "pts_fade_time");
    effects.ptsHeight = fValInt(root, "pts_height");

    panel.fadeTime = fVal(root, "fade_time");
    panel.delayTime = fVal(root, "delay_time");
    panel.incrToScale = fVal(root, "incr_to_scale");
    panel.scaleDur = fVal(root, "scale_dur");
    panel.fadeDurr = fVal(root, "fade_durr");
    panel.flashDelay = fVal(root, "flash_delay");
    panel.ciclesCount = fValInt(root, "cicles_count");
    panel.flashCount = fValInt(root, "flash_count");
}

void fReadScreenTimes(const pugi::xml_document& document, MAHJONG_SCREEN_TIMES& times) {
    pugi::xml_node root = document.child("effects");
    times.fadeTime = fVal(root, "fade_in_out_time");
    times.showLevelTime = fVal(root, "show_level_time");
    times.hideLevelTime = fVal(root, "hide_level_time");
}

// The comparison is on text, not on numbers: for pack 3 an id of "03" does not match. Without a
// match the empty node makes the caller read zeros.
pugi::xml_node fFindPackBalance(const pugi::xml_node& packs, int packId) {
    const std::string id = std::to_string(packId);
    for (pugi::xml_node child : packs.children()) {
        // Comments and other non-element children carry no settings and are passed over.
        if (child.type() != pugi::node_element) continue;
        pugi::xml_attribute attribute = child.attribute("id");
        if (attribute && id == attribute.value()) return child;
    }
    return pugi::xml_node();
}

// The multiplier rules and the store are shared by all packs; only the scores and experience
// values depend on packId, and they become 0 when the pack is not found.
void fReadBalance(const pugi::xml_document& document, int packId, MAHJONG_BALANCE& balance) {
    pugi::xml_node root = document.document_element();
    pugi::xml_node multiplier = root.child("multiplier");
    balance.multiBonus = fTenths(multiplier.attribute("multi_bonus"));
    balance.multiPair = fTenths(multiplier.attribute("multi_pair"));
    balance.multiStep = fTenths(multiplier.attribute("multi_incr_ap"));
    // The decay time is already in tenths in the file, so it does not go through fTenths.
    balance.multiDecayTime = fTuningInt(multiplier.attribute("multi_time_decr"));

    pugi::xml_node pack = fFindPackBalance(root.child("packs"), packId);
    balance.scoreOne = fTuningInt(pack.attribute("score_one"));
    balance.scorePair = fTuningInt(pack.attribute("score_pair"));
    balance.scoreOneSpec = fTuningInt(pack.attribute("score_one_spec"));
    balance.scorePairSpec = fTuningInt(pack.attribute("score_pair_spec"));
    balance.scoreAllClickable = fTuningInt(pack.attribute("score_all_clickable"));
    balance.scoreEndLevel = fTuningInt(pack.attribute("score_end_level"));
    balance.xp1 = fTuningInt(pack.attribute("xp1"));
    balance.xp2 = fTuningInt(pack.attribute("xp2"));
    balance.xp3 = fTuningInt(pack.attribute("xp3"));

    const pugi::xml_node store = root.child("store");
    auto levels = [](const pugi::xml_node& item, int* out) {
        // File levels count from 1 and the array from 0: "lvl1" goes to out[0] and "lvl4" to
        // out[3].
        for (int lvl = 0; lvl < MAHJONG_BALANCE::STORE_LEVELS; ++lvl)
            out[lvl] = fTuningInt(item.attribute(("lvl" + std::to_string(lvl + 1)).c_str()));
    };
    // Bonus ids 1 to 4 fill rows 0 to 3 of bonusCharge, so this limit must match the array's first
    // dimension.
    for (int id = 1; id <= 4; ++id)
        levels(store.find_child_by_attribute("bonus", "id", std::to_string(id).c_str()), balance.bonusCharge[id - 1]);
    levels(store.find_child_by_attribute("ability", "id", "1"), balance.startMultiplier);
    levels(store.find_child_by_attribute("ability", "id", "2"), balance.starXpPercent);
    levels(store.find_child_by_attribute("ability", "id", "3"), balance.darkAlpha);
}
