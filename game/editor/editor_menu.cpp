/*
 * Builds, updates and draws the level editor's column of buttons and boxes, its tile palette and
 * the bar with the rooms. In a frame the layout calls fUpdateButtons, reads the click flags, and
 * later calls fUpdate, which handles the boxes, the tooltip's timer, the room and the palette.
 * fShowLevel fills the widgets from a layout, while fExtras, fName and fTargetMoves read back what
 * the designer entered. The palette and the rooms are drawn and hit-tested through the same
 * position helpers, so the two stay in step. Rooms are numbered from 1 and palette entries from 0.
 */
#include "game/editor/editor_menu.h"

#include <algorithm>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/gui/gui_textbox.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/editor/editor_text.h"
#include "game/play/rooms.h"

using namespace KOR;

namespace {

constexpr int PALETTE_COLUMNS = 9, PALETTE_ROWS = 5;
constexpr float ENTRY_W = 25.0f, ENTRY_H = 40.0f;
// The open palette stands above the lines under the board: its bubble's top left, and its entries'
// first row, moved up together from where the column's first design had them.
constexpr float PALETTE_LIFT = 75.0f;
// With the lift the bubble covers x 110 to 410 and y 330 to 680. The first row of entries is
// centred on y 430 and the free tile on 630, so with 40 high entries both lie inside it.
constexpr float BUBBLE_X = 110.0f, BUBBLE_Y = 405.0f - PALETTE_LIFT, BUBBLE_W = 300.0f, BUBBLE_H = 350.0f;
constexpr float LEFT = 8.0f;  // labels' left edge in the column
constexpr float SUIT_X = 15.0f, SUIT_Y = 614.0f, SUIT_STEP = 20.0f;
constexpr float BUTTONS_Y = 40.0f, NAME_LABEL_Y = 61.0f, NAME_Y = 92.0f;
constexpr float LAYER_Y = 135.0f, TOOL_Y = 175.0f;
constexpr float TASK_X = 80.0f, TASK_Y[2] = {235.0f, 335.0f}, TASK_LABEL_ABOVE = 31.0f;
constexpr float KIND_DX[3] = {-60.0f, -10.0f, 40.0f}, KIND_DY = 40.0f;
constexpr float CLEAR_Y = 420.0f, COUNT_LABEL_Y = 456.0f, COUNT_Y = 490.0f;
constexpr float MARKER_SIZE = 46.0f;
constexpr int FIELD_HEIGHT = 34;  // the ring drawn round the current tool's 36 x 36 button
constexpr int FONT_BUFFER = 600;
constexpr uint32_t INK = 0xFF2A1608, WHITE = 0xFFFFFFFF;
constexpr uint32_t BAR_FILL = 0xE0140C08, BAR_BORDER = 0xFFB48A3C, GOLD = 0xFFF2D27A, IVORY = 0xFFF4EBD4;
constexpr uint32_t TIP_FILL = 0xF8FFF6E0, TIP_BORDER = 0xFF5A3A1A, CHOSEN = 0xFFFFD24A, HOVER = 0xFFFFFFFF;
// The bar above the board: the level's name and the keys on the left, the rooms on the right.
constexpr float BAR_X = 184.0f, BAR_Y = 4.0f, BAR_W = 836.0f;
constexpr float ROOMS_X = 606.0f, ROOMS_Y = 30.0f, ROOM_STEP = 68.0f;
constexpr float TIP_WIDTH = 300.0f;

// Indexed like the suit boxes and the layout's suits: key s labels box s, so the order here must
// follow the suits' numbers.
const char* const SUIT_KEYS[SUIT_COUNT] = {"editor_digits",  "editor_dots",    "editor_bamboo", "editor_dragons",
                                           "editor_winds",   "editor_flowers", "editor_seasons"};

// Pivot 0 places a picture by its centre, which the hit test of the palette's entries counts on.
// The bubble and the rooms use pivot 1 and are placed by their top left corner.
std::unique_ptr<KC_SPRITE> fPicture(KC_TEXTURE* texture, float w, float h) {
    auto sprite = std::make_unique<KC_SPRITE>(texture);
    sprite->fSetSize(w, h);
    sprite->fSetPivot(0);
    return sprite;
}

std::unique_ptr<KC_PUSH_BUTTON> fButton(KC_TEXTURE* texture, float x, float y) {
    auto button = std::make_unique<KC_PUSH_BUTTON>(texture);
    button->node->fSetPosition(x, y);
    return button;
}

// The string-table keys of the packs' names, which the rooms are known by, from the default profile.
std::vector<std::string> fRoomNames() {
    // Starts with an empty name for every room, so a missing profile or pack leaves "" there; the
    // bar and the tooltip both test for that.
    std::vector<std::string> names(ROOM_COUNT);
    const pugi::xml_document* profile = gLoader ? gLoader->fLoadXml("default_player.xml") : nullptr;
    if (profile)
        for (pugi::xml_node pack : profile->child("packs").children("pack")) {
            const int id = pack.attribute("id").as_int();
            // Pack 1 goes to index 0. A pack without an id reads as 0 and is skipped like any
            // other number out of range.
            if (id >= 1 && id <= ROOM_COUNT) names[id - 1] = pack.attribute("name").value();
        }
    // The names have been copied into strings by now, so they stay usable once the document is
    // given back.
    if (gLoader && profile) gLoader->fUnscribeXml(profile);
    return names;
}

}  // namespace

// The order of the steps matters: the packs come before the pictures in them, the font before the
// text boxes that use it, and all widgets before the tip table that points into them. The palette
// texture is the caller's and is not among the subscriptions the destructor returns.
MAHJONG_EDITOR_MENU::MAHJONG_EDITOR_MENU(KC_TEXTURE* palette, MAHJONG_EDITOR_TEXT& text) : text(text) {
    fLog("start editor menu constructor! ");
    // The editor's pictures lie in folder packs of their own; the check box and the palette button
    // come from the store's buttons folder.
    if (gLoader) {
        gLoader->fAddPack("data/editor/", nullptr);
        gLoader->fAddPack("data/buttons/", nullptr);
    }
    // Subscribes to a picture and notes it for the destructor, one note for each subscription. The
    // renderer's default texture is not noted and so not given back. Without a loader the result
    // is null.
    auto take = [this](const char* name) {
        KC_TEXTURE* texture = gLoader ? gLoader->fSubscribeImage(name) : nullptr;
        if (texture && !(gRender && texture == gRender->defaultTexture)) _subscriptions.push_back(texture);
        return texture;
    };
    back = fPicture(take("data/editor/ editMenuBack.png"), 220.0f, 1024.0f);
    back->fSetPosition(60.0f, 512.0f);
    marker = fPicture(take("data/editor/ circle.png"), MARKER_SIZE, MARKER_SIZE);
    bubble = std::make_unique<KC_SPRITE>(take("data/editor/ tooltip-bubble.png"));
    bubble->fSetSize(BUBBLE_W, BUBBLE_H);
    bubble->fSetPivot(1);
    bubble->fSetPosition(BUBBLE_X, BUBBLE_Y);
    paletteCell = fPicture(palette, ENTRY_W, ENTRY_H);
    freeEntry = fPicture(take("data/editor/ empty-chip.png"), ENTRY_W, ENTRY_H);
    rooms = std::make_unique<KC_SPRITE>(take("data/editor/ rooms.png"));
    rooms->fSetPivot(1);
    const char* icons[3] = {"data/editor/ time.png", "data/editor/ money.png", "data/editor/ walk.png"};
    for (int k = 0; k < 3; ++k) kindIcons[k] = fPicture(take(icons[k]), 20.0f, 20.0f);

    load = fButton(take("data/editor/ BTN_load.png"), 30.0f, BUTTONS_Y);
    save = fButton(take("data/editor/ save_btn.png"), 130.0f, BUTTONS_Y);
    levelUp = fButton(take("data/editor/ lvl_up.png"), 30.0f, LAYER_Y);
    levelDown = fButton(take("data/editor/ lvl_dwn.png"), 80.0f, LAYER_Y);
    clear = fButton(take("data/editor/ BTN_clear.png"), 30.0f, CLEAR_Y);
    paletteButton = fButton(take("data/buttons/ BTN_4.png"), 100.0f, CLEAR_Y);
    tools[TOOL_BONUS] = fButton(take("data/editor/ bonus_btn.png"), 30.0f, TOOL_Y);
    tools[TOOL_NORMAL] = fButton(take("data/editor/ normal_btn.png"), 85.0f, TOOL_Y);
    tools[TOOL_SPECIAL] = fButton(take("data/editor/ spec_btn.png"), 140.0f, TOOL_Y);

    KC_TEXTURE* checkbox = take("data/buttons/ checkbox.png");
    auto box = [checkbox](float x, float y) {
        auto b = std::make_unique<KC_TOGGLE_BUTTON>(checkbox);
        b->node.fSetPosition(x, y);
        return b;
    };
    for (int s = 0; s < SUIT_COUNT; ++s) {
        // Box s stands at y 614 + 20 * s, so box 3 is at 674. fDraw uses the same formula for the
        // label beside it.
        suitBoxes[s] = box(SUIT_X, SUIT_Y + SUIT_STEP * static_cast<float>(s));
        suitBoxes[s]->fSetState(BUTTON_CHECKED);
    }
    // The kinds stand at x 20, 70 and 120, 40 below their task's text box: y 275 for the first
    // task and 375 for the second.
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) kindBoxes[t][k] = box(TASK_X + KIND_DX[k], TASK_Y[t] + KIND_DY);

    // The menu font is found by plain name in the fonts pack; the folder pack of the same name
    // cannot exist beside it, and its refusal is expected.
    if (gLoader) gLoader->fAddPack("data/fonts/", nullptr);
    font = std::make_unique<KC_FONT>();
    if (gLoader) {
        const pugi::xml_document* description = gLoader->fLoadXml(text.fText("menu_font_fnt"));
        // Only the description is loaded here; the letters are drawn from the texture that
        // text.font already holds. The description named in the string table therefore has to fit
        // that picture.
        font->fInitFromDocument(description, text.font->pageSprite->texture, FONT_BUFFER);
        gLoader->fUnscribeXml(description);
    }
    font->fSetColor(0xFF000000);
    // The text font's tracking is added to the font's own, not put in its place.
    font->fSetTracking(font->tracking + text.font->tracking);

    KC_TEXTURE* field = take("data/editor/ textbox.png");
    auto textBox = [this, field](int id, float x, float y, int width, int limit) {
        // The boxes get a plain pointer to the one shared font, so it must exist before them and
        // outlive them.
        auto b = std::make_unique<KC_GUI_TEXTBOX>(id, font.get(), field);
        b->node.fSetPosition(x, y);
        // As high as the font's lines, so that the letters sit inside the field.
        b->fSetSize(width, FIELD_HEIGHT);
        b->fSetMaxChars(limit);
        return b;
    };
    // Inside the column's margins, clear of its edges.
    nameBox = textBox(56, 88.0f, NAME_Y, 160, NAME_LIMIT);
    taskBoxes[0] = textBox(60, TASK_X, TASK_Y[0], 144, VALUE_LIMIT);
    taskBoxes[1] = textBox(64, TASK_X, TASK_Y[1], 144, VALUE_LIMIT);
    countBox = textBox(68, 53.0f, COUNT_Y, 90, VALUE_LIMIT);

    // This table does two jobs: fTipUnder finds the tooltip in it, and fOver uses it to keep
    // strokes off the widgets. A new widget left out of it would have no tip, and clicks on it
    // would paint tiles on the board behind. The pointers lead into widgets the menu owns, so
    // replacing a widget means renewing its entry.
    _tips = {{&load->shape, "editor_tip_load"},         {&save->shape, "editor_tip_save"},
             {&levelUp->shape, "editor_tip_up"},        {&levelDown->shape, "editor_tip_down"},
             {&tools[0]->shape, "editor_tip_bonus"},    {&tools[1]->shape, "editor_tip_normal"},
             {&tools[2]->shape, "editor_tip_special"},  {&clear->shape, "editor_tip_clear"},
             {&paletteButton->shape, "editor_tip_palette"}, {&nameBox->shape, "editor_tip_name"},
             {&countBox->shape, "editor_tip_count"}};
    // Time, money, moves: the same order as the icons and as the KIND_ numbers that index the
    // boxes. All three have to change together.
    const char* kindTips[3] = {"editor_tip_time", "editor_tip_money", "editor_tip_moves"};
    for (int t = 0; t < 2; ++t) {
        _tips.push_back({&taskBoxes[t]->shape, "editor_tip_value"});
        for (int k = 0; k < 3; ++k) _tips.push_back({&kindBoxes[t][k]->shape, kindTips[k]});
    }
    _roomNames = fRoomNames();
    // Needs the marker and the tool buttons, since it moves the one onto the other.
    fSelectTool(TOOL_NORMAL);
}

MAHJONG_EDITOR_MENU::~MAHJONG_EDITOR_MENU() {
    // Widgets first: they draw with the pictures given back below.
    nameBox.reset();
    for (auto& b : taskBoxes) b.reset();
    countBox.reset();
    if (gLoader)
        for (KC_TEXTURE* texture : _subscriptions) gLoader->fUnscribeImage(texture);
    fLog("DESTROY EDITOR MENU");
}

// Entries fill rows of nine, 29 apart across and 50 down. Entry 13 is column 4 of row 1: x = 140 +
// 4 * 29 = 256, y = 430 + 50 = 480. The free tile has a place of its own at (314, 630), which is
// where the formula would put entry 42.
KC_VEC2 MAHJONG_EDITOR_MENU::fEntryCentre(int entry) {
    if (entry == MAHJONG_LAYOUT::FREE_TILE) return {314.0f, 705.0f - PALETTE_LIFT};
    return {140.0f + 29.0f * static_cast<float>(entry % 9),
            505.0f - PALETTE_LIFT + 50.0f * static_cast<float>(entry / 9)};
}

// Entries are 25 by 40 but stand 29 and 50 apart, so gaps remain between them. A point in a gap or
// on an entry's edge gives -1.
int MAHJONG_EDITOR_MENU::fEntryAt(int x, int y) {
    for (int i = 0; i < PALETTE_ENTRIES; ++i) {
        const KC_VEC2 c = fEntryCentre(i);
        if (x > c.x - ENTRY_W / 2 && x < c.x + ENTRY_W / 2 && y > c.y - ENTRY_H / 2 && y < c.y + ENTRY_H / 2) return i;
    }
    return -1;
}

KC_VEC2 MAHJONG_EDITOR_MENU::fRoomCorner(int r) {
    return {ROOMS_X + ROOM_STEP * static_cast<float>(r - 1), ROOMS_Y};
}

// Gives 0 when no room is hit, which the callers use as false; that works because rooms count from
// 1.
int MAHJONG_EDITOR_MENU::fRoomAt(int x, int y) {
    for (int r = 1; r <= ROOM_COUNT; ++r) {
        const KC_VEC2 c = fRoomCorner(r);
        if (x >= c.x && x < c.x + ROOM_W && y >= c.y && y < c.y + ROOM_H) return r;
    }
    return 0;
}

// newTool indexes the tool buttons directly, so it must be one of the TOOL_ values and not the -1
// that toolClicked uses for none.
void MAHJONG_EDITOR_MENU::fSelectTool(int newTool) {
    tool = newTool;
    const KC_VEC3& at = tools[tool]->node->position;
    marker->fSetPosition(at.x, at.y);
}

// While this is true the layout ignores its keys. Every text box has to be listed, or typing "1"
// into it would also switch to the bonus tool.
bool MAHJONG_EDITOR_MENU::fTyping() const {
    return nameBox->hot || taskBoxes[0]->hot || taskBoxes[1]->hot || countBox->hot;
}

// Tells the layout where not to paint. The bubble counts only while the palette is open, and then
// with the gaps between its entries. The suit boxes have no tips, so they are tested apart from
// the table.
bool MAHJONG_EDITOR_MENU::fOver(int x, int y) const {
    if (paletteOpen && x >= BUBBLE_X && x <= BUBBLE_X + BUBBLE_W && y >= BUBBLE_Y && y <= BUBBLE_Y + BUBBLE_H)
        return true;
    if (fRoomAt(x, y)) return true;
    for (const TIP& tip : _tips)
        if (tip.shape->fHit(x, y)) return true;
    for (const auto& s : suitBoxes)
        if (s->shape.fHit(x, y)) return true;
    return false;
}

// The flags describe this call only and are overwritten by the next one, so they must be read in
// between. The palette button is left to fUpdate.
void MAHJONG_EDITOR_MENU::fUpdateButtons() {
    saveClicked = save->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    loadClicked = load->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    clearClicked = clear->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    upClicked = levelUp->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    downClicked = levelDown->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    // -1 stands for no tool; 0 would not do, as it is the index of a tool button.
    toolClicked = -1;
    for (int t = 0; t < 3; ++t)
        if (tools[t]->fUpdate() == KC_PUSH_BUTTON::CLICKED) toolClicked = t;
}

// A room gives "room N", which is no string-table key: fDrawTooltip takes it apart again. An open
// palette silences all tips, and an empty answer means there is nothing to show.
std::string MAHJONG_EDITOR_MENU::fTipUnder(int x, int y) const {
    if (paletteOpen) return {};
    if (const int r = fRoomAt(x, y)) return "room " + std::to_string(r);
    for (const TIP& tip : _tips)
        if (tip.shape->fHit(x, y)) return tip.key;
    return {};
}

void MAHJONG_EDITOR_MENU::fUpdate() {
    for (auto& s : suitBoxes) s->fUpdate();
    // Ticking one kind resets the other two boxes of the same task, so they act as a choice of
    // one. Unticking a box does not touch the others.
    for (auto& row : kindBoxes)
        for (int k = 0; k < 3; ++k)
            if (row[k]->fUpdate() == KC_TOGGLE_BUTTON::CLICKED && row[k]->fIsChecked())
                for (int other = 0; other < 3; ++other)
                    if (other != k) row[other]->fSetState(BUTTON_OVER);
    for (KC_GUI_TEXTBOX* b : {nameBox.get(), taskBoxes[0].get(), taskBoxes[1].get(), countBox.get()}) b->fUpdate();
    const int mx = gInput ? gInput->mouse.x : 0, my = gInput ? gInput->mouse.y : 0;
    const std::string tip = fTipUnder(mx, my);
    // The time grows only while the tip stays the same, so moving to a widget with another tip
    // starts the wait again. The old _tip is needed for the comparison and is replaced afterwards.
    _tipTime = tip == _tip ? _tipTime + gFrameDelta : 0.0f;
    _tip = tip;
    // A room is taken on release, and only with the palette closed. The test for 0 keeps room at
    // its last value when the click was elsewhere.
    if (gInput && gInput->fReleased(KEY_LEFT_BUTTON) && !paletteOpen)
        if (const int r = fRoomAt(mx, my)) room = r;
    if (paletteButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        paletteOpen = !paletteOpen;
        // Leaves at once, so that the release which opened the palette is not also read as a
        // choice of the entry under the pointer.
        return;
    }
    if (paletteOpen && gInput && gInput->fReleased(KEY_LEFT_BUTTON)) {
        const int entry = fEntryAt(mx, my);
        // Only a hit on an entry closes the palette; a click in a gap or outside leaves it open
        // with the old choice.
        if (entry >= 0) {
            selectedEntry = entry;
            paletteOpen = false;
            fLogf(" tile # %d", entry);
        }
    }
}

void MAHJONG_EDITOR_MENU::fDrawEntry(int entry, float x, float y) {
    if (entry == MAHJONG_LAYOUT::FREE_TILE) {
        freeEntry->fDrawAt(x, y);
        return;
    }
    // The palette picture is one frame ahead of the entries: entry 0 shows frame 1. The face
    // picture on the board has no such shift and takes the tile type itself as its frame, although
    // the type comes from this same entry number.
    paletteCell->fSetFrame(PALETTE_COLUMNS, PALETTE_ROWS, entry + 1);
    paletteCell->fSetSize(ENTRY_W, ENTRY_H);
    paletteCell->fSetPivot(0);
    paletteCell->fDrawAt(x, y);
}

void MAHJONG_EDITOR_MENU::fDrawBack() { back->fDraw(); }

void MAHJONG_EDITOR_MENU::fDrawBar(const std::string& file) {
    text.fPlate(BAR_X, BAR_Y, BAR_W, BAR_BOTTOM - BAR_Y - 2.0f, BAR_FILL, BAR_BORDER);
    // The text gets the room between the bar's left edge and the first room picture, less 24 for
    // margins: 606 - 184 - 24 = 398. The file name has to fit into what the title leaves of it.
    const float keysWidth = ROOMS_X - BAR_X - 24.0f;
    const std::string title = text.fText("editor_title") + ": ";
    const float titleWidth = text.fWidth(title, MAHJONG_EDITOR_TEXT::NOTICE);
    text.fDraw(BAR_X + 10.0f, BAR_Y + 7.0f,
               title + text.fFit(file, keysWidth - titleWidth, MAHJONG_EDITOR_TEXT::NOTICE), GOLD,
               MAHJONG_EDITOR_TEXT::NOTICE);
    float y = BAR_Y + 12.0f + text.fLine(MAHJONG_EDITOR_TEXT::NOTICE);
    for (const std::string& line : text.fWrap(text.fText("editor_keys"), keysWidth)) {
        text.fDraw(BAR_X + 10.0f, y, line, IVORY);
        y += text.fLine();
    }
    // The six rooms; the level's room framed in gold and named above them.
    const std::string& roomName = _roomNames[static_cast<size_t>(room - 1)];
    text.fDraw(ROOMS_X, BAR_Y + 6.0f, text.fText("editor_room") + ": " + (roomName.empty() ? "" : text.fText(roomName)),
               GOLD);
    // Without input the pointer counts as (-1, -1), which is on no room, so nothing is shown as
    // hovered.
    const int mx = gInput ? gInput->mouse.x : -1, my = gInput ? gInput->mouse.y : -1;
    const int hovered = paletteOpen ? 0 : fRoomAt(mx, my);
    for (int r = 1; r <= ROOM_COUNT; ++r) {
        const KC_VEC2 at = fRoomCorner(r);
        // The plate reaches 3 beyond the picture on each side and is drawn before it, so only a
        // rim stays visible. The chosen room keeps its own colour even under the pointer.
        if (r == room || r == hovered)
            text.fPlate(at.x - 3.0f, at.y - 3.0f, ROOM_W + 6.0f, ROOM_H + 6.0f, r == room ? CHOSEN : HOVER);
        rooms->fSetFrame(ROOM_COUNT, 1, r - 1);
        rooms->fSetSize(ROOM_W, ROOM_H);
        rooms->fDrawAt(at.x, at.y);
    }
}

// level and highest count from 0 and are shown from 1: level 0 of highest 2 reads "1/3".
void MAHJONG_EDITOR_MENU::fDraw(int chips, int level, int highest) {
    for (KC_PUSH_BUTTON* b : {save.get(), load.get(), clear.get(), levelUp.get(), levelDown.get(), paletteButton.get(),
                              tools[0].get(), tools[1].get(), tools[2].get()})
        b->fDraw();
    // The ring over the current tool, so that it shows round the button, not under it.
    marker->fDraw();
    text.fDraw(LEFT, 4.0f, text.fText("editor_tiles") + ": " + std::to_string(chips), INK);
    text.fDraw(LEFT, NAME_LABEL_Y, text.fText("editor_name"), INK);
    nameBox->fDraw();
    // Layers counted from 1 for the designer: the one shown of those painted.
    text.fDrawCentred(132.0f, LAYER_Y - text.fLine(MAHJONG_EDITOR_TEXT::NOTICE) / 2.0f,
                      std::to_string(level + 1) + "/" + std::to_string(highest + 1), INK, MAHJONG_EDITOR_TEXT::NOTICE);
    const char* taskLabels[2] = {"editor_task1", "editor_task2"};
    for (int t = 0; t < 2; ++t) {
        text.fDraw(LEFT, TASK_Y[t] - TASK_LABEL_ABOVE, text.fText(taskLabels[t]), INK);
        taskBoxes[t]->fDraw();
        for (int k = 0; k < 3; ++k) {
            kindBoxes[t][k]->fDraw();
            // The icon is placed from its box, so it follows when the box is moved.
            const KC_VEC3& at = kindBoxes[t][k]->node.position;
            kindIcons[k]->fDrawAt(at.x + 25.0f, at.y);
        }
    }
    text.fDraw(LEFT, COUNT_LABEL_Y, text.fText("editor_count"), INK);
    countBox->fDraw();
    for (int s = 0; s < SUIT_COUNT; ++s) {
        suitBoxes[s]->fDraw();
        text.fDraw(30.0f, SUIT_Y + SUIT_STEP * static_cast<float>(s) - text.fLine() / 2.0f, text.fText(SUIT_KEYS[s]),
                   INK);
    }
    // The palette comes last because its bubble lies over part of the column. While it is closed,
    // the chosen entry is drawn on the palette button instead.
    if (paletteOpen) {
        bubble->fDraw();
        for (int i = 0; i < PALETTE_ENTRIES; ++i) {
            const KC_VEC2 c = fEntryCentre(i);
            fDrawEntry(i, c.x, c.y);
        }
    } else {
        const KC_VEC3& at = paletteButton->node->position;
        fDrawEntry(selectedEntry, at.x, at.y);
    }
}

// Shows the tip fUpdate found, once the pointer has kept it for TIP_DELAY. Without a tip or input
// nothing is drawn.
void MAHJONG_EDITOR_MENU::fDrawTooltip(const std::string& file) {
    if (_tip.empty() || _tipTime < TIP_DELAY || !gInput) return;
    std::string words;
    if (_tip.rfind("room ", 0) == 0) {
        // Reads the number behind the five characters of "room ": "room 3" gives 3 and so index 2.
        const std::string& name = _roomNames[static_cast<size_t>(std::atoi(_tip.c_str() + 5) - 1)];
        if (name.empty()) return;
        words = text.fText(name);
    } else {
        words = text.fText(_tip);
        // Load and save name the file on a line of its own, so the designer sees which one the
        // button concerns.
        if (_tip == "editor_tip_save" || _tip == "editor_tip_load") words += "\n" + file;
    }
    const std::vector<std::string> lines = text.fWrap(words, TIP_WIDTH);
    float w = 0.0f;
    for (const std::string& line : lines) w = std::max(w, text.fWidth(line));
    // 8 of margin on either side of the widest line; the height below gets 5 above and 5 under the
    // text.
    w += 16.0f;
    const float h = text.fLine() * static_cast<float>(lines.size()) + 10.0f;
    // Beside the pointer, turned back inside the window at its edges.
    const float x = std::min(static_cast<float>(gInput->mouse.x) + 18.0f, 1020.0f - w);
    // At the lower edge the tip jumps above the pointer and is not just pushed up, which would put
    // it under the pointer. For a height of 30 and the mouse at y 740, 760 + 30 passes 764, so the
    // tip starts at 740 - 8 - 30 = 702.
    float y = static_cast<float>(gInput->mouse.y) + 20.0f;
    if (y + h > 764.0f) y = static_cast<float>(gInput->mouse.y) - 8.0f - h;
    text.fPlate(x, y, w, h, TIP_FILL, TIP_BORDER);
    for (size_t i = 0; i < lines.size(); ++i)
        text.fDraw(x + 8.0f, y + 5.0f + text.fLine() * static_cast<float>(i), lines[i], INK);
}

// Collects what the level file needs beyond the tiles. The numbers are handed on as typed, without
// a check, so the strings may be empty or hold no number.
MAHJONG_LEVEL_EXTRAS MAHJONG_EDITOR_MENU::fExtras() const {
    MAHJONG_LEVEL_EXTRAS extras;
    extras.specsTotal = countBox->fGetTextNarrow();
    extras.background = fRoomBackground(room);
    for (int t = 0; t < 2; ++t) {
        extras.task[t].value = taskBoxes[t]->fGetTextNarrow();
        extras.task[t].time = kindBoxes[t][KIND_TIME]->fIsChecked();
        extras.task[t].money = kindBoxes[t][KIND_MONEY]->fIsChecked();
        extras.task[t].moves = kindBoxes[t][KIND_MOVES]->fIsChecked();
    }
    return extras;
}

// The reverse of fExtras: sets the boxes from a layout. The name box is left alone and has to be
// set through fSetName.
void MAHJONG_EDITOR_MENU::fShowLevel(const MAHJONG_LAYOUT& layout, int shownRoom) {
    for (int s = 0; s < SUIT_COUNT; ++s) suitBoxes[s]->fSetState(layout.suits[s] ? 3 : 0);
    // A total of 0 is shown as an empty box, not as "0".
    countBox->fSetText(layout.specsTotal > 0 ? std::to_string(layout.specsTotal).c_str() : "");
    // Must lie between 1 and ROOM_COUNT, because fDrawBar uses room - 1 as an index without
    // testing it.
    room = shownRoom;
    for (int t = 0; t < 2; ++t) {
        const MAHJONG_TASK& task = layout.task[t];
        std::string value;
        if (task.kind == TASK_TIME) {
            char time[16];
            // A time is shown as minutes and two-digit seconds: 125 becomes "2.05". The leading
            // zero matters, as "2.5" would not tell 5 seconds from 50.
            std::snprintf(time, sizeof time, "%d.%02d", task.value / 60, task.value % 60);
            value = time;
        } else if (task.kind != TASK_NONE) {
            value = std::to_string(task.value);
        }
        // A task of no kind leaves value empty, which also wipes what the previous level had in
        // the box.
        taskBoxes[t]->fSetText(value.c_str());
        kindBoxes[t][KIND_TIME]->fSetState(task.kind == TASK_TIME ? 3 : 0);
        kindBoxes[t][KIND_MONEY]->fSetState(task.kind == TASK_MONEY ? 3 : 0);
        kindBoxes[t][KIND_MOVES]->fSetState(task.kind == TASK_MOVES ? 3 : 0);
    }
}

std::string MAHJONG_EDITOR_MENU::fName() const { return nameBox->fGetTextNarrow(); }

void MAHJONG_EDITOR_MENU::fSetName(const std::string& name) { nameBox->fSetText(name.c_str()); }

// Reads the first task's box whichever kind is ticked. An empty box means 10; otherwise atoi takes
// the leading digits, so "2.05" gives 2 and text without a number gives 0.
int MAHJONG_EDITOR_MENU::fTargetMoves() const {
    const std::string value = taskBoxes[0]->fGetTextNarrow();
    return value.empty() ? 10 : std::atoi(value.c_str());
}
