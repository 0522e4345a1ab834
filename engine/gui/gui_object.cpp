/*
 * Keeps widgets in a tree where each parent deletes its children. Dispatch asks the children
 * before the widget itself and stops at the first that takes the input, setting hot in its
 * ancestors and clearing it in the branches beside it. Drawing starts with the parent, so children
 * lie on top. The input helpers at the end give zero or false while there is no input object.
 */
#include "engine/gui/gui_object.h"

#include <algorithm>

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"

namespace KOR {

KC_GUI_OBJECT::KC_GUI_OBJECT(int id) : id(id) {}

KC_GUI_OBJECT::~KC_GUI_OBJECT() { fDeleteChildren(); }

void KC_GUI_OBJECT::fAttach(KC_GUI_OBJECT* child) {
    if (!child) return;
    child->parent = this;
    child->node.parent = &node;
    // Only the child itself gets the owner; widgets already below it keep theirs.
    child->owner = owner;
    children.push_back(child);
}

// Goes depth first, so a match below an earlier child wins over a later sibling with the same id.
KC_GUI_OBJECT* KC_GUI_OBJECT::fFind(int wantedId) {
    for (KC_GUI_OBJECT* child : children) {
        if (child->id == wantedId) return child;
        if (KC_GUI_OBJECT* found = child->fFind(wantedId)) return found;
    }
    return nullptr;
}

int KC_GUI_OBJECT::fEventOf(int wantedId) {
    KC_GUI_OBJECT* found = fFind(wantedId);
    return found ? found->event : 0;
}

bool KC_GUI_OBJECT::fRemove(int wantedId) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if ((*it)->id == wantedId) {
            delete *it;  // its destructor deletes its subtree first
            // The erase invalidates the iterator, so the search has to return at once.
            children.erase(it);
            return true;
        }
        if ((*it)->fRemove(wantedId)) return true;
    }
    return false;
}

bool KC_GUI_OBJECT::fRemove(KC_GUI_OBJECT* widget) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (*it == widget) {
            delete *it;
            children.erase(it);
            return true;
        }
        if ((*it)->fRemove(widget)) return true;
    }
    return false;
}

void KC_GUI_OBJECT::fDeleteChildren() {
    for (KC_GUI_OBJECT* child : children) delete child;
    children.clear();
}

void KC_GUI_OBJECT::fSetHotTree(bool on) {
    hot = on;
    for (KC_GUI_OBJECT* child : children) child->fSetHotTree(on);
}

int KC_GUI_OBJECT::fDispatch() {
    if (!enabled) return 0;
    // Indices stay usable if a widget is attached during a child's update, which may move the
    // vector's storage.
    for (size_t i = 0; i < children.size(); ++i) {
        const int taken = children[i]->fDispatch();
        if (taken == 0) continue;
        hot = true;
        for (size_t j = 0; j < children.size(); ++j)
            if (j != i) children[j]->fSetHotTree(false);
        // Later siblings and this widget get no update this time, so their event codes stay as
        // they were.
        return taken;
    }
    return fUpdate();
}

void KC_GUI_OBJECT::fDrawTree() {
    if (!visible) return;
    fDraw();
    for (KC_GUI_OBJECT* child : children) child->fDrawTree();
}

bool fWentDown(int key) { return gInput && gInput->fPressed(key); }

bool fWentUp(int key) { return gInput && gInput->fReleased(key); }

int fMouseX() { return gInput ? gInput->mouse.x : 0; }

int fMouseY() { return gInput ? gInput->mouse.y : 0; }

void fReleaseTexture(KC_TEXTURE* texture) {
    if (texture) fInvoke(gSlots.imageReleased, texture);
}

}  // namespace KOR
