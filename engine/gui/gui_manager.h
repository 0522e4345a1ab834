#pragma once
// Holds one widget tree under a root it owns (id 0) and runs it once per frame.
#include "engine/gui/gui_object.h"

namespace KOR {

class KC_GUI_MANAGER {
public:
    KC_GUI_MANAGER();
    ~KC_GUI_MANAGER();
    KC_GUI_MANAGER(const KC_GUI_MANAGER&) = delete;
    KC_GUI_MANAGER& operator=(const KC_GUI_MANAGER&) = delete;

    void fAdd(KC_GUI_OBJECT* widget) { root->fAttach(widget); }
    KC_GUI_OBJECT* fFind(int id) { return root->fFind(id); }
    int fEventOf(int id) { return root->fEventOf(id); }
    bool fRemove(KC_GUI_OBJECT* widget) { return root->fRemove(widget); }
    bool fRemove(int id) { return root->fRemove(id); }
    void fClear() { root->fDeleteChildren(); }
    void fSetEnabled(bool on) { root->fSetEnabled(on); }
    void fSetVisible(bool on) { root->fSetVisible(on); }
    bool fIsEnabled() const { return root->enabled; }
    KC_VEC2 fGetPosition() const { return root->node.fGetPosition(); }
    void fSetPosition(float x, float y) { root->node.fSetPosition(x, y, root->node.position.z); }
    void fMove(float dx, float dy) { root->node.fMove(dx, dy); }
    void fDraw() { root->fDrawTree(); }
    // Dispatches on the root; the result is also kept as the last result.
    int fUpdate();

    int lastResult = 0;
    int unused = 0;
    KC_GUI_OBJECT* root;
};

}  // namespace KOR
