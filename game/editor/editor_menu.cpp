#include "game/editor/editor_menu.h"

#include <cstdlib>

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

using namespace KOR;

namespace {

constexpr int PALETTE_COLUMNS = 9, PALETTE_ROWS = 5;
constexpr float ENTRY_W = 25.0f, ENTRY_H = 40.0f;
constexpr float SUIT_X = 15.0f, SUIT_Y = 614.0f, SUIT_STEP = 20.0f;
constexpr float TASK_X[2] = {80.0f, 80.0f}, TASK_Y[2] = {235.0f, 335.0f};
constexpr float KIND_DX[3] = {-60.0f, -10.0f, 40.0f}, KIND_DY = 40.0f;
constexpr int FONT_BUFFER = 600;
constexpr uint32_t BLACK = 0xFF000000;

const char16_t* const SUIT_LABELS[SUIT_COUNT] = {u"-digitsцифры",    u"-dotsточки",  u"-bambooбамбуки",
                                                 u"-dragonsдраконы", u"-windsветра", u"-flowersцветы",
                                                 u"-seasonsсезоны"};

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

bool fHit(const KC_PUSH_BUTTON& b, int x, int y) { return b.shape.fHit(x, y); }

}  // namespace

MAHJONG_EDITOR_MENU::MAHJONG_EDITOR_MENU(KC_TEXTURE* palette) {
    fLog("start editor menu constructor! ");
    // The editor's pictures lie in folder packs of their own; the check box and the palette button
    // come from the store's buttons folder.
    if (gLoader) {
        gLoader->fAddPack("data/editor/", nullptr);
        gLoader->fAddPack("data/buttons/", nullptr);
    }
    auto take = [this](const char* name) {
        KC_TEXTURE* texture = gLoader ? gLoader->fSubscribeImage(name) : nullptr;
        if (texture && !(gRender && texture == gRender->defaultTexture)) _subscriptions.push_back(texture);
        return texture;
    };
    back = fPicture(take("data/editor/ editMenuBack.png"), 220.0f, 1024.0f);
    back->fSetPosition(60.0f, 512.0f);
    marker = fPicture(take("data/editor/ circle.png"), 37.0f, 37.0f);
    bubble = std::make_unique<KC_SPRITE>(take("data/editor/ tooltip-bubble.png"));
    bubble->fSetSize(300.0f, 350.0f);
    bubble->fSetPivot(1);
    bubble->fSetPosition(110.0f, 405.0f);
    paletteCell = fPicture(palette, ENTRY_W, ENTRY_H);
    freeEntry = fPicture(take("data/editor/ empty-chip.png"), ENTRY_W, ENTRY_H);
    const char* icons[3] = {"data/editor/ time.png", "data/editor/ money.png", "data/editor/ walk.png"};
    for (int k = 0; k < 3; ++k) kindIcons[k] = fPicture(take(icons[k]), 20.0f, 20.0f);

    save = fButton(take("data/editor/ save_btn.png"), 130.0f, 50.0f);
    load = fButton(take("data/editor/ BTN_load.png"), 30.0f, 50.0f);
    clear = fButton(take("data/editor/ BTN_clear.png"), 30.0f, 420.0f);
    levelUp = fButton(take("data/editor/ lvl_up.png"), 30.0f, 135.0f);
    levelDown = fButton(take("data/editor/ lvl_dwn.png"), 100.0f, 135.0f);
    paletteButton = fButton(take("data/buttons/ BTN_4.png"), 100.0f, 420.0f);
    tools[TOOL_BONUS] = fButton(take("data/editor/ bonus_btn.png"), 30.0f, 175.0f);
    tools[TOOL_NORMAL] = fButton(take("data/editor/ normal_btn.png"), 85.0f, 175.0f);
    tools[TOOL_SPECIAL] = fButton(take("data/editor/ spec_btn.png"), 140.0f, 175.0f);

    KC_TEXTURE* checkbox = take("data/buttons/ checkbox.png");
    auto box = [checkbox](float x, float y) {
        auto b = std::make_unique<KC_TOGGLE_BUTTON>(checkbox);
        b->node.fSetPosition(x, y);
        return b;
    };
    for (int s = 0; s < SUIT_COUNT; ++s) {
        suitBoxes[s] = box(SUIT_X, SUIT_Y + SUIT_STEP * static_cast<float>(s));
        suitBoxes[s]->fSetState(BUTTON_CHECKED);
    }
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) kindBoxes[t][k] = box(TASK_X[t] + KIND_DX[k], TASK_Y[t] + KIND_DY);

    // The menu font is found by plain name in the fonts pack; the folder pack of the same name
    // cannot exist beside it, and its refusal is expected.
    if (gLoader) gLoader->fAddPack("data/fonts/", nullptr);
    auto makeFont = [&take]() {
        auto made = std::make_unique<KC_FONT>();
        if (gLoader) {
            const pugi::xml_document* description = gLoader->fLoadXml("TrebuchetMSREGULAR.fnt");
            made->fInitFromDocument(description, take("TrebuchetMSREGULAR_0.png"), FONT_BUFFER);
            gLoader->fUnscribeXml(description);
        }
        made->fSetColor(BLACK);
        made->fSetTracking(made->tracking - 8);
        return made;
    };
    font = makeFont();
    labelFont = makeFont();
    _labelScale.fSetScale(LABEL_SCALE, LABEL_SCALE);
    _labelNode.parent = &_labelScale;
    labelFont->fSetNode(&_labelNode);

    KC_TEXTURE* field = take("data/editor/ textbox.png");
    auto textBox = [this, field](int id, float x, float y, int width, int limit) {
        auto b = std::make_unique<KC_GUI_TEXTBOX>(id, font.get(), field);
        b->node.fSetPosition(x, y);
        b->fSetSize(width, 0);
        b->fSetMaxChars(limit);
        return b;
    };
    nameBox = textBox(56, 85.0f, 95.0f, 170, NAME_LIMIT);
    taskBoxes[0] = textBox(60, TASK_X[0], TASK_Y[0], 160, VALUE_LIMIT);
    taskBoxes[1] = textBox(64, TASK_X[1], TASK_Y[1], 160, VALUE_LIMIT);
    countBox = textBox(68, 50.0f, 575.0f, 100, VALUE_LIMIT);
    backgroundBox = textBox(69, 85.0f, 490.0f, 170, NAME_LIMIT);
    fSelectTool(TOOL_NORMAL);
}

MAHJONG_EDITOR_MENU::~MAHJONG_EDITOR_MENU() {
    // Widgets first: they draw with the pictures given back below.
    nameBox.reset();
    for (auto& b : taskBoxes) b.reset();
    countBox.reset();
    backgroundBox.reset();
    if (gLoader)
        for (KC_TEXTURE* texture : _subscriptions) gLoader->fUnscribeImage(texture);
    fLog("DESTROY EDITOR MENU");
}

KC_VEC2 MAHJONG_EDITOR_MENU::fEntryCentre(int entry) {
    if (entry == MAHJONG_LAYOUT::FREE_TILE) return {314.0f, 705.0f};
    return {140.0f + 29.0f * static_cast<float>(entry % 9), 505.0f + 50.0f * static_cast<float>(entry / 9)};
}

int MAHJONG_EDITOR_MENU::fEntryAt(int x, int y) {
    for (int i = 0; i < PALETTE_ENTRIES; ++i) {
        const KC_VEC2 c = fEntryCentre(i);
        if (x > c.x - ENTRY_W / 2 && x < c.x + ENTRY_W / 2 && y > c.y - ENTRY_H / 2 && y < c.y + ENTRY_H / 2) return i;
    }
    return -1;
}

void MAHJONG_EDITOR_MENU::fSelectTool(int newTool) {
    tool = newTool;
    const KC_VEC3& at = tools[tool]->node->position;
    marker->fSetPosition(at.x - 1.0f, at.y - 1.0f);
}

bool MAHJONG_EDITOR_MENU::fTyping() const {
    return nameBox->hot || taskBoxes[0]->hot || taskBoxes[1]->hot || countBox->hot || backgroundBox->hot;
}

bool MAHJONG_EDITOR_MENU::fOver(int x, int y) const {
    if (paletteOpen && x >= 110 && x <= 410 && y >= 405 && y <= 755) return true;
    for (const KC_PUSH_BUTTON* b : {save.get(), load.get(), clear.get(), levelUp.get(), levelDown.get(),
                                    paletteButton.get(), tools[0].get(), tools[1].get(), tools[2].get()})
        if (fHit(*b, x, y)) return true;
    for (const KC_GUI_TEXTBOX* b :
         {nameBox.get(), taskBoxes[0].get(), taskBoxes[1].get(), countBox.get(), backgroundBox.get()})
        if (b->shape.fHit(x, y)) return true;
    for (const auto& s : suitBoxes)
        if (s->shape.fHit(x, y)) return true;
    for (const auto& row : kindBoxes)
        for (const auto& k : row)
            if (k->shape.fHit(x, y)) return true;
    return false;
}

void MAHJONG_EDITOR_MENU::fUpdateButtons() {
    saveClicked = save->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    loadClicked = load->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    clearClicked = clear->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    upClicked = levelUp->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    downClicked = levelDown->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    toolClicked = -1;
    for (int t = 0; t < 3; ++t)
        if (tools[t]->fUpdate() == KC_PUSH_BUTTON::CLICKED) toolClicked = t;
}

void MAHJONG_EDITOR_MENU::fUpdate() {
    for (auto& s : suitBoxes) s->fUpdate();
    for (auto& row : kindBoxes)
        for (int k = 0; k < 3; ++k)
            if (row[k]->fUpdate() == KC_TOGGLE_BUTTON::CLICKED && row[k]->fIsChecked())
                for (int other = 0; other < 3; ++other)
                    if (other != k) row[other]->fSetState(BUTTON_OVER);
    for (KC_GUI_TEXTBOX* b :
         {nameBox.get(), taskBoxes[0].get(), taskBoxes[1].get(), countBox.get(), backgroundBox.get()})
        b->fUpdate();
    if (paletteButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        paletteOpen = !paletteOpen;
        return;
    }
    if (paletteOpen && gInput && gInput->fReleased(KEY_LEFT_BUTTON)) {
        const int entry = fEntryAt(gInput->mouse.x, gInput->mouse.y);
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
    paletteCell->fSetFrame(PALETTE_COLUMNS, PALETTE_ROWS, entry + 1);
    paletteCell->fSetSize(ENTRY_W, ENTRY_H);
    paletteCell->fSetPivot(0);
    paletteCell->fDrawAt(x, y);
}

float MAHJONG_EDITOR_MENU::fLabelLine() const { return static_cast<float>(labelFont->lineHeight) * LABEL_SCALE; }

void MAHJONG_EDITOR_MENU::fDrawLabel(float x, float y, const std::string& text, uint32_t colour) {
    // The glyphs are placed in the scaled frame, so the point is given in it too; a glyph is drawn
    // centred on its point, so the line's top left moves by half a line.
    const std::u16string wide = fToUtf16(text);
    labelFont->fSetColor(colour);
    labelFont->fDrawTextW(x / LABEL_SCALE, (y + fLabelLine() / 2.0f) / LABEL_SCALE, wide.c_str());
}

void MAHJONG_EDITOR_MENU::fDrawBack() { back->fDraw(); }

void MAHJONG_EDITOR_MENU::fDraw(int chips, int level) {
    marker->fDraw();
    for (KC_PUSH_BUTTON* b : {save.get(), load.get(), clear.get(), levelUp.get(), levelDown.get(), paletteButton.get(),
                              tools[0].get(), tools[1].get(), tools[2].get()})
        b->fDraw();
    for (int s = 0; s < SUIT_COUNT; ++s) {
        suitBoxes[s]->fDraw();
        fDrawLabel(30.0f, 606.0f + SUIT_STEP * static_cast<float>(s), fToUtf8(SUIT_LABELS[s]));
    }
    nameBox->fDraw();
    const char* taskLabels[2] = {"task 1 условие 1", "task 2 условие 2"};
    for (int t = 0; t < 2; ++t) {
        taskBoxes[t]->fDraw();
        fDrawLabel(8.0f, TASK_Y[t] - 35.0f, taskLabels[t]);
        for (int k = 0; k < 3; ++k) {
            kindBoxes[t][k]->fDraw();
            const KC_VEC3& at = kindBoxes[t][k]->node.position;
            kindIcons[k]->fDrawAt(at.x + 30.0f, at.y + 5.0f);
        }
    }
    backgroundBox->fDraw();
    fDrawLabel(8.0f, 490.0f - 35.0f, "BgndЗадник");
    countBox->fDraw();
    fDrawLabel(8.0f, 575.0f - 50.0f, "SpecsКоличество");
    fDrawLabel(8.0f, 575.0f - 50.0f + fLabelLine(), "спецфишек");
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
    fDrawLabel(4.0f, 2.0f, std::to_string(chips) + " tiles");
    fDrawLabel(58.0f, 112.0f, std::to_string(level));
}

MAHJONG_LEVEL_EXTRAS MAHJONG_EDITOR_MENU::fExtras() const {
    MAHJONG_LEVEL_EXTRAS extras;
    extras.specsTotal = countBox->fGetTextNarrow();
    extras.background = backgroundBox->fGetTextNarrow();
    for (int t = 0; t < 2; ++t) {
        extras.task[t].value = taskBoxes[t]->fGetTextNarrow();
        extras.task[t].time = kindBoxes[t][KIND_TIME]->fIsChecked();
        extras.task[t].money = kindBoxes[t][KIND_MONEY]->fIsChecked();
        extras.task[t].moves = kindBoxes[t][KIND_MOVES]->fIsChecked();
    }
    return extras;
}

void MAHJONG_EDITOR_MENU::fShowLevel(const MAHJONG_LAYOUT& layout, const std::string& background) {
    for (int s = 0; s < SUIT_COUNT; ++s) suitBoxes[s]->fSetState(layout.suits[s] ? 3 : 0);
    countBox->fSetText(layout.specsTotal > 0 ? std::to_string(layout.specsTotal).c_str() : "");
    backgroundBox->fSetText(background.c_str());
    for (int t = 0; t < 2; ++t) {
        const MAHJONG_TASK& task = layout.task[t];
        std::string value;
        if (task.kind == TASK_TIME) {
            char text[16];
            std::snprintf(text, sizeof text, "%d.%02d", task.value / 60, task.value % 60);
            value = text;
        } else if (task.kind != TASK_NONE) {
            value = std::to_string(task.value);
        }
        taskBoxes[t]->fSetText(value.c_str());
        kindBoxes[t][KIND_TIME]->fSetState(task.kind == TASK_TIME ? 3 : 0);
        kindBoxes[t][KIND_MONEY]->fSetState(task.kind == TASK_MONEY ? 3 : 0);
        kindBoxes[t][KIND_MOVES]->fSetState(task.kind == TASK_MOVES ? 3 : 0);
    }
}

std::string MAHJONG_EDITOR_MENU::fName() const { return nameBox->fGetTextNarrow(); }

void MAHJONG_EDITOR_MENU::fSetName(const std::string& name) { nameBox->fSetText(name.c_str()); }

int MAHJONG_EDITOR_MENU::fTargetMoves() const {
    const std::string value = taskBoxes[0]->fGetTextNarrow();
    return value.empty() ? 10 : std::atoi(value.c_str());
}
