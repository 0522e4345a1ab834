/*
 * Keeps a list of strings, the index of the chosen one and a slider whose value gives the first
 * row shown. A change in the number of items or of visible rows goes through fUpdateRange, so that
 * the slider's range follows the rows that do not fit. Each frame fUpdate turns a press into a row
 * or lets fKeys move the choice, and fDraw places bar and texts from the same first row. Panel and
 * slider are not attached as children, so this class updates, draws and deletes them itself.
 */
#include "engine/gui/gui_listbox.h"

#include <algorithm>

#include "engine/gui/gui_panel.h"
#include "engine/gui/gui_slider12.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_GUI_LISTBOX::KC_GUI_LISTBOX(int id, KC_TEXTURE* selectionBarTexture, KC_TEXTURE* panelTexture,
                               KC_TEXTURE* sliderStrip, const pugi::xml_document* fontDescription, KC_TEXTURE* fontPage)
    : KC_GUI_OBJECT(id),
      selectionBar(new KC_SPRITE(selectionBarTexture, &selectionNode)),
      panel(new KC_GUI_PANEL(1, panelTexture)),
      slider(new KC_GUI_SLIDER12(2, sliderStrip)),
      font(std::make_unique<KC_FONT>()) {
    // Loaded before fSetSize, which reads lineHeight for the height of the bar.
    font->fInitFromDocument(fontDescription, fontPage, FONT_BUFFER);
    panel->draggable = false;
    panel->node.parent = slider->node.parent = selectionNode.parent = &node;
    shape = KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, &node, 0, 0};
    fSetSize(panel->width, panel->height);
    fUpdateRange();
}

KC_GUI_LISTBOX::~KC_GUI_LISTBOX() {
    fReleaseTexture(selectionBar->texture);
    delete selectionBar;
    delete panel;
    delete slider;
}

// Lays the parts out with the node at the centre. At 200 x 300 and sliderRatio 20, edge is 10 and
// across 15, so the slider runs from (90, -135) to (90, 135); 3 visible rows are 100 high each.
// The division is in whole pixels, and a remainder stays below the last row.
void KC_GUI_LISTBOX::fSetSize(int width, int height) {
    shape.width = static_cast<float>(width);
    shape.height = static_cast<float>(height);
    node.pivot = {width / 2.0f, height / 2.0f, 0};
    rowHeight = visibleRows > 0 ? height / visibleRows : 0;
    panel->fSetSize(width, height);
    const float edge = sliderRatio > 0 ? static_cast<float>(width) / sliderRatio : 0.0f;
    const float across = sliderRatio > 0 ? static_cast<float>(height) / sliderRatio : 0.0f;
    slider->fSetRadius(edge);
    slider->fSetEnds(width / 2.0f - edge, -height / 2.0f + across, width / 2.0f - edge, height / 2.0f - across);
    selectionBar->fSetSize(static_cast<float>(width), static_cast<float>(font->lineHeight));
    selectionBar->fSetPivot(0);
}

void KC_GUI_LISTBOX::fUpdateRange() {
    const int hidden = fCount() - visibleRows;
    slider->fSetRange(0, static_cast<float>(hidden > 0 ? hidden : 0));
}

void KC_GUI_LISTBOX::fAddItem(const char* item) {
    items.push_back(item);
    fUpdateRange();
}

void KC_GUI_LISTBOX::fRemoveItem(int index) {
    if (index < 0 || index >= fCount()) return;
    items.erase(items.begin() + index);
    // Keeps the index inside the shortened list: with 5 items and 4 selected, removing one leaves
    // 3. An emptied list gives 0, not -1.
    selected = std::min(selected, std::max(fCount() - 1, 0));
    fUpdateRange();
}

void KC_GUI_LISTBOX::fRemoveLast() { fRemoveItem(fCount() - 1); }

void KC_GUI_LISTBOX::fClear() {
    items.clear();
    selected = 0;
    fUpdateRange();
}

const char* KC_GUI_LISTBOX::fItem(int index) const {
    return index >= 0 && index < fCount() && items[static_cast<size_t>(index)] ? items[static_cast<size_t>(index)] : "";
}

void KC_GUI_LISTBOX::fSetVisibleRows(int rows) {
    if (rows <= 0) return;
    visibleRows = rows;
    rowHeight = panel->height / rows;
    fUpdateRange();
}

void KC_GUI_LISTBOX::fSetSliderRatio(int ratio) {
    if (ratio <= 0) return;
    sliderRatio = ratio;
    fSetSize(panel->width, panel->height);
}

int KC_GUI_LISTBOX::fFirstVisible() const { return static_cast<int>(slider->fGetValue()); }

int KC_GUI_LISTBOX::fUpdate() {
    event = GUI_EVENT_NONE;
    const bool isOver = shape.fHit(fMouseX(), fMouseY());
    if (isOver && !over) {
        event = GUI_EVENT_ENTER;
        hot = over = true;
    } else if (!isOver && over) {
        event = GUI_EVENT_LEAVE;
        hot = over = false;
    }
    if (over) {
        panel->fUpdate();
        slider->fUpdate();
        if (fWentDown(KEY_LEFT_BUTTON)) {
            hot = true;
            event = GUI_EVENT_PRESS;
            // Skipped when the slider has an event of its own, so that using it does not change
            // the choice. With top at 50 and rowHeight 100, a press at y 270 is row 2; if the
            // first row shown is 4, item 6 is selected. A press below the last item selects the
            // last one.
            if (slider->event == GUI_EVENT_NONE && !items.empty() && rowHeight > 0) {
                const float top = node.fGetWorld().position.y - panel->height / 2.0f;
                const int row = static_cast<int>((fMouseY() - top) / rowHeight);
                selected = std::min(row + fFirstVisible(), fCount() - 1);
            }
            return 1;
        }
    } else if (fWentDown(KEY_LEFT_BUTTON)) {
        hot = false;
    }
    if (hot) fKeys();
    if (fWentUp(KEY_LEFT_BUTTON) && hot && over) {
        event = GUI_EVENT_CLICK;
        return 1;
    }
    return 0;
}

void KC_GUI_LISTBOX::fKeys() {
    if (items.empty()) return;
    const int first = fFirstVisible();
    if (fWentDown(KEY_DOWN)) {
        selected = std::min(selected + 1, fCount() - 1);
        // The choice may be far out of view after scrolling: with 3 rows shown from 0 and selected
        // now 8, the argument is 8 - 3 + 1 = 6, the distance that makes 8 the bottom row.
        if (selected >= first + visibleRows) slider->fStep(selected - (first + visibleRows) + 1);
    }
    if (fWentDown(KEY_UP)) {
        selected = std::max(selected - 1, 0);
        if (selected < first) slider->fStep(selected - first);
    }
}

void KC_GUI_LISTBOX::fDraw() {
    panel->fDraw();
    const int first = fFirstVisible();
    if (!items.empty() && selected >= first && selected < first + visibleRows) {
        // The middle of the row, relative to the node: at height 300 and rowHeight 100 the second
        // row shown gives 100 - 150 + 50 = 0.
        selectionNode.fSetPosition(
            0, static_cast<float>((selected - first) * rowHeight - panel->height / 2 + rowHeight / 2));
        selectionBar->fDraw();
    }
    const KC_TRANSFORM world = panel->node.fGetWorld();
    const float x = world.position.x - panel->width / 2.0f + (sliderRatio > 0 ? panel->width / sliderRatio : 0);
    const float top = world.position.y - (font->lineHeight / 2 + panel->height / 2 - rowHeight / 2);
    for (int i = first; i < std::min(first + visibleRows, fCount()); ++i)
        font->fDrawText(x, top + static_cast<float>((i - first) * rowHeight), fItem(i));
    slider->fDraw();
}

}  // namespace KOR
