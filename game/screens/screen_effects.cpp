/*
 * Copies the effect settings from a parsed XML document into one struct, element by element. A
 * missing element gives pugixml's null node, whose children and attributes are null in turn, so
 * the reading needs no checks. Every field of the struct is assigned, so a second reading replaces
 * all earlier values, also those of elements that have since gone.
 */
#include "game/screens/screen_effects.h"

#include "game/board/tuning.h"

namespace {

// Three elements carry these same attributes: lvlbtn_unblock, flash_pack_lock and flash_pack_btn.
void fReadFlash(const pugi::xml_node& node, MAHJONG_FLASH_PARAMS& flash) {
    flash.incrToScale = fTuningFloat(node.attribute("incr_to_scale"));
    flash.incrTime = fTuningFloat(node.attribute("incr_time"));
    flash.fadeTime = fTuningFloat(node.attribute("fade_time"));
}

// child() returns the first element of that name, so a duplicate further down is ignored.
float fVal(const pugi::xml_node& effects, const char* name) {
    return fTuningFloat(effects.child(name).attribute("val"));
}

}  // namespace

void fReadScreenEffects(const pugi::xml_document& document, MAHJONG_SCREEN_EFFECTS& e) {
    const pugi::xml_node root = document.child("effects");
    e.startPanelBezierTime = fVal(root, "start_panel_bezier_time");
    const pugi::xml_node mid = root.child("strtpnl_bezier_mid_point");
    e.startPanelMidX = fTuningFloat(mid.attribute("val_x"));
    e.startPanelMidY = fTuningFloat(mid.attribute("val_y"));
    const pugi::xml_node award = root.child("increment_money_and_xp");
    e.awardEffectDelay = fTuningFloat(award.attribute("effect_delay"));
    e.awardIncrDelay = fTuningFloat(award.attribute("incr_delay"));
    e.awardColor = fTuningColor(award.attribute("color"));
    e.awardIncrement = fTuningInt(award.attribute("increment"));
    fReadFlash(root.child("lvlbtn_unblock"), e.levelButtonUnblock);
    fReadFlash(root.child("flash_pack_lock"), e.packLockFlash);
    fReadFlash(root.child("flash_pack_btn"), e.packButtonFlash);
    const pugi::xml_node trail = root.child("motion_trail");
    e.trailFreq = fTuningFloat(trail.attribute("freq"));
    e.trailLength = fTuningInt(trail.attribute("length"));
    const pugi::xml_node browse = root.child("browse_screens_speed");
    e.trophyBrowseSpeed = fTuningFloat(browse.attribute("trophy"));
    e.levelsBrowseSpeed = fTuningFloat(browse.attribute("levels"));
    const pugi::xml_node rank = root.child("flashrank");
    e.rankFlashDuration = fTuningFloat(rank.attribute("duration"));
    e.rankFlashScale = fTuningFloat(rank.attribute("scale"));
    const pugi::xml_node stars = root.child("stars_blob");
    e.starsDuration = fTuningFloat(stars.attribute("duration"));
    e.starsAmplitude = fTuningFloat(stars.attribute("amplitude"));
    e.starsFrequency = fTuningFloat(stars.attribute("frequency"));
    e.starsDecay = fTuningFloat(stars.attribute("decay"));
    // This attribute is spelt delayTime, unlike the underscored names above; pugixml compares
    // names exactly, so the spelling must match the file.
    e.starsDelay = fTuningFloat(stars.attribute("delayTime"));
}
