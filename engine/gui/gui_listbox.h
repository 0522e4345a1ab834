#pragma once
// A scrolling list of texts with a selection bar, built from a panel (id 1, not draggable) and a
// vertical slider (id 2) along its right edge. Items are the caller's zero-terminated strings: they
// are not copied and must outlive the list. The list owns its font, panel, slider and bar.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"

namespace pugi {
class xml_document;
}

namespace KOR {

class KC_FONT;
class KC_SPRITE;
class KC_GUI_PANEL;
class KC_GUI_SLIDER12;

class KC_GUI_LISTBOX : public KC_GUI_OBJECT {
public:
    static constexpr int FONT_BUFFER = 600;

    KC_GUI_LISTBOX(int id, KC_TEXTURE* selectionBar, KC_TEXTURE* panelTexture, KC_TEXTURE* sliderStrip,
                   const pugi::xml_document* fontDescription, KC_TEXTURE* fontPage);
    ~KC_GUI_LISTBOX() override;

    // Non-zero in the frames of a press on the list and of the release after it.
    int fUpdate() override;
    void fDraw() override;
    void fSetSize(int width, int height) override;

    void fAddItem(const char* item);
    // Out of range: ignored.
    void fRemoveItem(int index);
    void fRemoveLast();
    void fClear();
    int fCount() const { return static_cast<int>(items.size()); }
    // "" when out of range.
    const char* fItem(int index) const;
    const char* fSelectedItem() const { return fItem(selected); }
    void fSetVisibleRows(int rows);
    void fSetSliderRatio(int ratio);
    // The first row shown: the slider's value.
    int fFirstVisible() const;

    KC_HIT_SHAPE shape;
    bool over = false;
    int visibleRows = 3;
    int selected = 0;
    int sliderRatio = 20;
    int rowHeight = 0;
    KC_SPRITE* selectionBar = nullptr;
    KC_TRANSFORM selectionNode;
    KC_GUI_PANEL* panel = nullptr;
    KC_GUI_SLIDER12* slider = nullptr;
    std::unique_ptr<KC_FONT> font;
    std::vector<const char*> items;

private:
    // The slider scrolls over the rows that do not fit.
    void fUpdateRange();
    void fKeys();
};

}  // namespace KOR
