/*
 * Checks that the game's parsed XML settings hold the elements, attributes and string-table keys
 * they must have, and changes nothing in them. Each public function takes one document and returns
 * 0, or -1 with the first problem described in error. They find their elements by name or id, pass
 * the attributes to fCheckAttribute and, where texts are involved, look up the keys with fNeedKey.
 * No state is kept between calls, so they can run in any order, but the functions that take
 * FORGE_TEXTS need it filled beforehand. Many lookups are chained without a test because pugixml
 * answers a search on an empty node with another empty node.
 */
#include "tools/forge/data/checks.h"

#include <charconv>
#include <cstring>
#include <initializer_list>
#include <set>

namespace FORGE {

namespace {

// Selects both the test in fCheckAttribute and the wording in fKindName. A new kind needs a case
// in each: without one in fCheckAttribute, good stays false and all values are refused.
enum FORGE_KIND { KIND_INT, KIND_REAL, KIND_BOOL, KIND_COLOUR, KIND_TEXT };

// from_chars skips no spaces and takes no plus sign, and the whole text must be used up. So "12"
// and "-3" pass, while "12px", " 12" and "+12" fail, as does 3000000000, which does not fit a
// 32-bit int.
bool fIsInt(const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, fault] = std::from_chars(text, end, value);
    return *text && fault == std::errc() && stop == end;
}

// Reads the same way whatever the locale: "0.5" and "1e-3" pass, but "0,5" stops at the comma and
// is refused.
bool fIsReal(const char* text) {
    double value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, fault] = std::from_chars(text, end, value);
    return *text && fault == std::errc() && stop == end;
}

// Takes one to eight hexadecimal digits, which is as much as 32 bits hold, with no sign in front:
// "ff8000" passes, "#ff8000" and "0xff" do not.
bool fIsColour(const char* text) {
    size_t length = std::strlen(text);
    return length >= 1 && length <= 8 && std::strspn(text, "0123456789abcdefABCDEF") == length;
}

const char* fKindName(FORGE_KIND kind) {
    switch (kind) {
    case KIND_INT: return "an integer";
    case KIND_REAL: return "a number";
    case KIND_BOOL: return "true or false";
    case KIND_COLOUR: return "a hexadecimal ARGB colour";
    case KIND_TEXT: return "a text";
    }
    // Not reached for the kinds listed above; it gives the function a result after the switch.
    return "";
}

// The attribute must exist and read as its kind. A boolean is spelled exactly true or false,
// because the game takes anything but "true" (even "True") as false.
int fCheckAttribute(pugi::xml_node node, const char* name, FORGE_KIND kind, std::string& error) {
    pugi::xml_attribute attribute = node.attribute(name);
    // A missing attribute yields an empty string here, not null, so the comparisons below can run
    // on it. None of the kinds accepts an empty string, so a missing attribute is refused by the
    // same tests.
    const char* value = attribute.value();
    bool good = false;
    switch (kind) {
    case KIND_INT: good = fIsInt(value); break;
    case KIND_REAL: good = fIsReal(value); break;
    case KIND_BOOL: good = !std::strcmp(value, "true") || !std::strcmp(value, "false"); break;
    case KIND_COLOUR: good = fIsColour(value); break;
    case KIND_TEXT: good = attribute && *value; break;
    }
    if (good) return 0;
    // A wrong value is quoted and an absent one is called missing. For val="ten" in pts_height the
    // message reads: <pts_height> val="ten": it must be an integer.
    error = std::string("<") + node.name() + "> " + name +
            (attribute ? "=\"" + std::string(value) + "\"" : " is missing") + ": it must be " + fKindName(kind);
    return -1;
}

// Stops at the first bad attribute, so error describes that one. The result is nonzero on failure,
// which lets callers chain several checks with || and stop at the first that fails.
int fCheckAttributes(pugi::xml_node node, std::initializer_list<const char*> names, FORGE_KIND kind,
                     std::string& error) {
    for (const char* name : names)
        if (fCheckAttribute(node, name, kind, error)) return -1;
    return 0;
}

// The user text opens the message, as in: trophy 3 needs the string-table key "tr3", which has no
// text.
int fNeedKey(const FORGE_TEXTS& texts, const std::string& key, const std::string& user, std::string& error) {
    if (texts.fHas(key)) return 0;
    error = user + " needs the string-table key \"" + key + "\", which has no text";
    return -1;
}

}  // namespace

int fCheckConsts(const pugi::xml_document& doc, std::string& error) {
    pugi::xml_node consts = doc.child("mahjong_consts");
    if (!consts) {
        error = "no <mahjong_consts> element";
        return -1;
    }
    // These settings are all attributes of the root element itself, grouped by kind. The || chain
    // ends at the first group that fails, so a later group cannot overwrite its message.
    if (fCheckAttributes(consts, {"window_header", "save_folder_studio", "save_folder_game"}, KIND_TEXT, error) ||
        fCheckAttributes(consts, {"FPS_LIMIT", "UPS_LIMIT"}, KIND_INT, error) ||
        fCheckAttributes(consts, {"SOUND", "MUSIC", "blend_multiply"}, KIND_BOOL, error) ||
        fCheckAttributes(consts, {"money_color", "golden_color"}, KIND_COLOUR, error) ||
        fCheckAttributes(
            consts,
            {"trophies_store_header_text_space", "pack_level_highlight", "ability_tip_lvl1", "ability_tip_lvl2",
             "ability_tip_lvl3", "ability_tip_lvl4", "ability_show_tip_flickering", "tutorial_flickering",
             "storebtn_flickering", "comics_fadein_speed", "pause_fade_in_out", "multiplier_sound_delay", "hint_price"},
            KIND_REAL, error))
        return -1;
    return 0;
}

int fCheckEffects(const pugi::xml_document& doc, std::string& error) {
    pugi::xml_node effects = doc.child("effects");
    if (!effects) {
        error = "no <effects> element";
        return -1;
    }
    // One row names a child element and those of its attributes that share a kind.
    struct FORGE_EFFECT {
        const char* child;
        std::initializer_list<const char*> attributes;
        FORGE_KIND kind;
    };
    // An element with attributes of several kinds has a row for each, as tilestrail does for its
    // real frequency and its integer length. The names are looked up exactly as written, so their
    // spelling has to stay that of the XML. Static storage also keeps the arrays behind the
    // attribute lists alive with the table.
    static const FORGE_EFFECT table[] = {
        {"showspecial", {"hide_speed", "show_speed", "hide_layer_delay", "show_delay"}, KIND_REAL},
        {"show_level_speed_up", {"val"}, KIND_REAL},
        {"alpha_additive", {"transparency"}, KIND_INT},
        {"show_layers_delay", {"val"}, KIND_REAL},
        {"highligh_tile_duration", {"val"}, KIND_REAL},
        {"darken_tiles_duration", {"val"}, KIND_REAL},
        {"border_alpha_duration", {"val"}, KIND_REAL},
        {"remove_chip_bezier_durration", {"val"}, KIND_REAL},
        {"remove_chip_bezier_end", {"val_x", "val_y"}, KIND_REAL},
        {"remove_chip_bezier_mid", {"val_x", "val_y"}, KIND_REAL},
        {"tilestrail", {"chip_trail_frequency"}, KIND_REAL},
        {"tilestrail", {"chip_trail_length"}, KIND_INT},
        {"pts_delay_time", {"val"}, KIND_REAL},
        {"pts_fade_time", {"val"}, KIND_REAL},
        {"pts_height", {"val"}, KIND_INT},
        {"fade_time", {"val"}, KIND_REAL},
        {"delay_time", {"val"}, KIND_REAL},
        {"incr_to_scale", {"val"}, KIND_REAL},
        {"scale_dur", {"val"}, KIND_REAL},
        {"fade_durr", {"val"}, KIND_REAL},
        {"flash_delay", {"val"}, KIND_REAL},
        {"cicles_count", {"val"}, KIND_INT},
        {"flash_count", {"val"}, KIND_INT},
        {"fade_in_out_time", {"val"}, KIND_REAL},
        {"show_level_time", {"val"}, KIND_REAL},
        {"hide_level_time", {"val"}, KIND_REAL},
        {"start_panel_bezier_time", {"val"}, KIND_REAL},
        {"strtpnl_bezier_mid_point", {"val_x", "val_y"}, KIND_REAL},
        {"increment_money_and_xp", {"effect_delay", "incr_delay"}, KIND_REAL},
        {"increment_money_and_xp", {"color"}, KIND_COLOUR},
        {"increment_money_and_xp", {"increment"}, KIND_INT},
        {"lvlbtn_unblock", {"incr_to_scale", "incr_time", "fade_time"}, KIND_REAL},
        {"flash_pack_lock", {"incr_to_scale", "incr_time", "fade_time"}, KIND_REAL},
        {"flash_pack_btn", {"incr_to_scale", "incr_time", "fade_time"}, KIND_REAL},
        {"motion_trail", {"freq"}, KIND_REAL},
        {"motion_trail", {"length"}, KIND_INT},
        {"browse_screens_speed", {"trophy", "levels"}, KIND_REAL},
        {"flashrank", {"duration", "scale"}, KIND_REAL},
        {"stars_blob", {"duration", "amplitude", "frequency", "decay", "delayTime"}, KIND_REAL},
    };
    for (const FORGE_EFFECT& effect : table) {
        // child() returns the first element of that name, so if one is repeated, the first is the
        // one checked.
        pugi::xml_node node = effects.child(effect.child);
        // Tested apart from the attributes so that the message can name the absent element; an
        // empty node has no name to print.
        if (!node) {
            error = std::string("<effects> has no <") + effect.child + ">";
            return -1;
        }
        if (fCheckAttributes(node, effect.attributes, effect.kind, error)) return -1;
    }
    return 0;
}

int fCheckBalance(const pugi::xml_document& doc, std::string& error) {
    pugi::xml_node balance = doc.child("balance");
    if (!balance) {
        error = "no <balance> element";
        return -1;
    }
    // Without a <multiplier> element this works on an empty node, and the check fails at
    // multi_bonus.
    if (fCheckAttributes(balance.child("multiplier"), {"multi_bonus", "multi_pair", "multi_incr_ap", "multi_time_decr"},
                         KIND_INT, error))
        return -1;
    // The game takes the first child of <packs> whose id is the pack number.
    for (int pack = 1; pack <= 6; ++pack) {
        std::string id = std::to_string(pack);
        // A missing <packs> gives an empty node, and the search in it finds nothing, so that case
        // ends in the same message as a missing pack 1.
        pugi::xml_node node = balance.child("packs").find_child_by_attribute("id", id.c_str());
        if (!node) {
            error = "<packs> has no entry with id=\"" + id + "\"";
            return -1;
        }
        if (fCheckAttributes(node,
                             {"score_one", "score_pair", "score_one_spec", "score_pair_spec", "score_all_clickable",
                              "score_end_level", "xp1", "xp2", "xp3"},
                             KIND_INT, error))
            return -1;
    }
    return 0;
}

// The trophies may come in any order. The range test, the set of ids and the final count together
// make sure that each id from 1 to 28 occurs exactly once.
int fCheckTrophies(const pugi::xml_document& doc, const FORGE_TEXTS& texts, std::string& error) {
    std::set<int> ids;
    for (pugi::xml_node trophy : doc.children("trophy")) {
        if (fCheckAttribute(trophy, "id", KIND_INT, error) ||
            fCheckAttributes(trophy, {"pic", "title"}, KIND_TEXT, error))
            return -1;
        // The check above has shown the id to be a whole decimal number that fits an int, so the
        // conversion cannot fall back to a default here.
        int id = trophy.attribute("id").as_int();
        // The insert is reached only for an id within range, so the set never holds a number
        // outside 1..28.
        if (id < 1 || id > 28 || !ids.insert(id).second) {
            error = "trophy id " + std::to_string(id) + " is outside 1..28 or given twice";
            return -1;
        }
        std::string user = "trophy " + std::to_string(id);
        // Two keys are needed: the one named by the title attribute, and one built from the id, so
        // trophy 5 also needs "tr5".
        if (fNeedKey(texts, trophy.attribute("title").value(), user, error) ||
            fNeedKey(texts, "tr" + std::to_string(id), user, error))
            return -1;
    }
    // The ids are distinct and within 1..28 by now, so any other count means that some are
    // missing.
    if (ids.size() != 28) {
        error = "trophies.xml holds " + std::to_string(ids.size()) + " trophies, not 28";
        return -1;
    }
    return 0;
}

int fCheckStore(const pugi::xml_document& doc, const FORGE_TEXTS& texts, std::string& error) {
    // One catalogue entry: its title, what the item does (the title + "_what") and the built
    // description key must have texts, its price a number.
    auto entry = [&](pugi::xml_node node, const std::string& user, const std::string& description) {
        // The callers do not test their lookups. A missing section, item or level arrives here as
        // an empty node, and user says which entry was wanted.
        if (!node) {
            error = "the store has no entry for " + user;
            return -1;
        }
        // The title must be known to exist before the keys are built from it. With an empty one,
        // the lookups below would complain about "" and "_what".
        if (fCheckAttribute(node, "title", KIND_TEXT, error) || fCheckAttribute(node, "price", KIND_INT, error))
            return -1;
        const std::string title = node.attribute("title").value();
        if (fNeedKey(texts, title, user, error) || fNeedKey(texts, title + "_what", user, error) ||
            fNeedKey(texts, description, user, error))
            return -1;
        return 0;
    };
    struct FORGE_SECTION {
        const char* section;
        const char* item;
        const char* prefix;
    };
    // Each of the four items in both sections needs four levels. The description key is the
    // prefix, the id and the level run together: bonus 2 at level 3 needs "bn23". With both
    // numbers at one digit, no two entries share a key.
    for (const FORGE_SECTION& kind :
         {FORGE_SECTION{"bonuses", "bonus", "bn"}, FORGE_SECTION{"abilities", "ability", "ab"}}) {
        for (int id = 1; id <= 4; ++id) {
            pugi::xml_node item =
                doc.child(kind.section).find_child_by_attribute(kind.item, "id", std::to_string(id).c_str());
            for (int level = 1; level <= 4; ++level) {
                // The temporary string behind c_str() lives until the end of this statement, which
                // is as long as the search needs it.
                pugi::xml_node improve = item.find_child_by_attribute("improve", "lvl", std::to_string(level).c_str());
                std::string user =
                    std::string(kind.item) + " " + std::to_string(id) + " level " + std::to_string(level);
                if (entry(improve, user, kind.prefix + std::to_string(id) + std::to_string(level))) return -1;
            }
        }
    }
    // Slots have no levels below them, so one lookup by id is enough and the key has a single
    // number: slot 2 of slots4bonus needs "bnslot2".
    for (const FORGE_SECTION& kind :
         {FORGE_SECTION{"slots4bonus", "slot", "bnslot"}, FORGE_SECTION{"slots4ability", "slot", "abslot"}}) {
        for (int level = 1; level <= 3; ++level) {
            pugi::xml_node slot =
                doc.child(kind.section).find_child_by_attribute(kind.item, "id", std::to_string(level).c_str());
            std::string user = std::string(kind.section) + " slot " + std::to_string(level);
            if (entry(slot, user, kind.prefix + std::to_string(level))) return -1;
        }
    }
    return 0;
}

// The ranks are read before the packs because each pack names the rank it requires, and that name
// is looked up among the titles gathered here.
int fCheckCareer(const pugi::xml_document& doc, const FORGE_TEXTS& texts, std::string& error) {
    if (!doc.child("lastplayer")) {
        error = "no <lastplayer> element";
        return -1;
    }
    // Rank lookup walks the table upwards while the next rank's xp is reached: it must start at
    // 0 and rise strictly.
    std::set<std::string> ranks;
    // -1 marks that no rank has been read yet. Once the first has passed with xp 0, previous can
    // no longer be negative.
    int previous = -1;
    for (pugi::xml_node rank : doc.child("ranks").children("rank")) {
        if (fCheckAttribute(rank, "title", KIND_TEXT, error) || fCheckAttribute(rank, "xp", KIND_INT, error)) return -1;
        std::string title = rank.attribute("title").value();
        int xp = rank.attribute("xp").as_int();
        // The first rank must have exactly 0 and each later one more than the rank before. With 0,
        // 100, 100 the third is refused, since 100 <= 100.
        if (previous < 0 ? xp != 0 : xp <= previous) {
            error = "rank \"" + title + "\" xp=" + std::to_string(xp) + ": ranks start at 0 and rise strictly";
            return -1;
        }
        previous = xp;
        if (fNeedKey(texts, title, "rank " + title, error)) return -1;
        ranks.insert(title);
    }
    // The set counts distinct titles, so two ranks with the same title count once. A missing
    // <ranks> element leaves the loop without a turn and is reported here as 0 found.
    if (ranks.size() != 6) {
        error = "the career needs six ranks, found " + std::to_string(ranks.size());
        return -1;
    }
    for (int id = 1; id <= 6; ++id) {
        // Packs are found by id, so their order in the document does not matter, and a missing
        // <packs> ends as a missing pack 1.
        pugi::xml_node pack = doc.child("packs").find_child_by_attribute("pack", "id", std::to_string(id).c_str());
        std::string user = "pack " + std::to_string(id);
        if (!pack) {
            error = "no " + user + " in <packs>";
            return -1;
        }
        // The order matters: the name must be present before it is looked up as a key, or the
        // message would speak of an empty key.
        if (fCheckAttributes(pack, {"name", "rank"}, KIND_TEXT, error) ||
            fCheckAttribute(pack, "price", KIND_INT, error) ||
            fNeedKey(texts, pack.attribute("name").value(), user, error))
            return -1;
        // The rank is compared as text with the title attributes, which are string-table keys, so
        // it must repeat the key exactly, upper and lower case included, and not the words shown
        // to the player.
        if (!ranks.count(pack.attribute("rank").value())) {
            error = user + " requires the rank \"" + pack.attribute("rank").value() + "\", which <ranks> lacks";
            return -1;
        }
    }
    return 0;
}

}  // namespace FORGE
