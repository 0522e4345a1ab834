/*
 * Fills the process-wide record of constants from two XML documents and a probe for a marker file.
 * The getter creates the record on its first call and passes it to the builder, which registers
 * the resource pack, loads both documents and hands them to the reader. Later calls return the
 * same record, so a change made through the pointer is seen by every holder.
 */
#include "game/play/consts.h"

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/platform/files.h"
#include "engine/resources/resource_loader.h"
#include "game/board/tuning.h"
#include "game/play/pack_keys.h"

// Fields with no attribute here, such as unlockRequest, lang and startOffset, keep what the record
// already holds. A missing element gives a null pugixml node whose attributes are empty, so the
// chained lookups need no checks.
void fReadConsts(MAHJONG_CONSTS& consts, const pugi::xml_document* constsXml, const pugi::xml_document* fxParams) {
    if (constsXml) {
        pugi::xml_node node = constsXml->child("mahjong_consts");
        consts.windowHeader = node.attribute("window_header").value();
        consts.blendMultiply = fTuningBool(node.attribute("blend_multiply"));
        consts.music = fTuningBool(node.attribute("MUSIC"));
        consts.sound = fTuningBool(node.attribute("SOUND"));
        consts.storeHeaderTextSpace = fTuningFloat(node.attribute("trophies_store_header_text_space"));
        consts.abilityTipLvl1 = fTuningFloat(node.attribute("ability_tip_lvl1"));
        consts.abilityTipLvl2 = fTuningFloat(node.attribute("ability_tip_lvl2"));
        consts.abilityTipLvl3 = fTuningFloat(node.attribute("ability_tip_lvl3"));
        consts.abilityTipLvl4 = fTuningFloat(node.attribute("ability_tip_lvl4"));
        consts.fpsLimit = fTuningInt(node.attribute("FPS_LIMIT"));
        consts.upsLimit = fTuningInt(node.attribute("UPS_LIMIT"));
        consts.packLevelHighlight = fTuningFloat(node.attribute("pack_level_highlight"));
        consts.moneyColor = fTuningColor(node.attribute("money_color"));
        consts.goldenColor = fTuningColor(node.attribute("golden_color"));
        consts.tutorialFlickering = fTuningFloat(node.attribute("tutorial_flickering"));
        consts.storeBtnFlickering = fTuningFloat(node.attribute("storebtn_flickering"));
        consts.abilityTipFlickering = fTuningFloat(node.attribute("ability_show_tip_flickering"));
        consts.hintPrice = fTuningFloat(node.attribute("hint_price"));
        consts.comicsFadeinSpeed = fTuningFloat(node.attribute("comics_fadein_speed"));
        consts.pauseFade = fTuningFloat(node.attribute("pause_fade_in_out"));
        consts.multiplierSoundDelay = fTuningFloat(node.attribute("multiplier_sound_delay"));
        consts.saveFolderStudio = node.attribute("save_folder_studio").value();
        consts.saveFolderGame = node.attribute("save_folder_game").value();
    }
    if (fxParams) {
        pugi::xml_node effects = fxParams->child("effects");
        consts.chipFlightDuration = fTuningFloat(effects.child("remove_chip_bezier_durration").attribute("val"));
        pugi::xml_node trail = effects.child("tilestrail");
        consts.trailFrequency = fTuningFloat(trail.attribute("chip_trail_frequency"));
        consts.trailLength = fTuningFloat(trail.attribute("chip_trail_length"));
    }
}

// The name is appended as it stands: a folder given as "data" would look for datacheating.txt.
bool fCheatFilePresent(const std::string& folder) { return KOR::fPlatformPathKind(folder + "cheating.txt") == 1; }

void fBuildConsts(MAHJONG_CONSTS& consts) {
    // Must come before the loads below, since both documents lie in this pack.
    fAddPasswordPack("XML/config");
    if (KOR::gLoader)
        fReadConsts(consts, KOR::gLoader->fLoadXml("consts.xml"), KOR::gLoader->fLoadXml("fx_params.xml"));
    // The working folder is the one the program started in, wherever its data lies: the file
    // system has since entered the data's Resources/.
    const std::string& started = KOR::fStartFolder();
    // An empty start folder would turn the path into /cheating.txt, at the root of the file
    // system, so it counts as no cheats.
    consts.cheats = !started.empty() && fCheatFilePresent(started + "/");
}

MAHJONG_CONSTS* fGetConsts() {
    static MAHJONG_CONSTS* consts = nullptr;
    if (!consts) {
        // The pointer is set before the record is filled, so a call to fGetConsts from inside
        // fBuildConsts would get the partly filled record instead of building another.
        consts = new MAHJONG_CONSTS;
        fBuildConsts(*consts);
    }
    return consts;
}
