#pragma once
// The widget tree. Every widget hangs its transform node on its parent's node, so moving a parent
// moves its subtree. Once per frame the owner of a tree calls fDispatch on the root (the first-added
// child gets the first chance at the mouse) and fDrawTree (a parent is drawn beneath its children).
// A widget reports what happened three ways at once: its event code, one of its callbacks, and the
// result of fUpdate. A widget owns its children, its node, its sprites and its hit shapes; it holds
// its callbacks and textures without owning them, and hands its textures back through the
// image-released slot when it is destroyed.
#include <vector>

#include "engine/core/key_codes.h"
#include "engine/math/transform.h"

namespace KOR {

struct KC_CALLBACK;
struct KC_TEXTURE;

// Widget kind codes.
enum KC_GUI_KIND {
    GUI_KIND_BUTTON5 = 0,
    GUI_KIND_CHECKBOX5 = 1,
    GUI_KIND_TEXTBOX = 2,
    GUI_KIND_PANEL = 5,
    GUI_KIND_LABEL = 6,
    GUI_KIND_IMAGE = 7,
    GUI_KIND_LINEBOX = 9,
};

// Event codes of the last update.
enum KC_GUI_EVENT {
    GUI_EVENT_NONE = 0,
    GUI_EVENT_ENTER = 3,
    GUI_EVENT_LEAVE = 4,
    GUI_EVENT_PRESS = 7,
    GUI_EVENT_CLICK = 8,
    GUI_EVENT_DRAG = 9,
};

class KC_GUI_OBJECT {
public:
    explicit KC_GUI_OBJECT(int id);
    virtual ~KC_GUI_OBJECT();
    KC_GUI_OBJECT(const KC_GUI_OBJECT&) = delete;
    KC_GUI_OBJECT& operator=(const KC_GUI_OBJECT&) = delete;

    // Non-zero when the widget took the input this frame.
    virtual int fUpdate() { return 0; }
    virtual void fDraw() {}
    virtual void fSetSize(int width, int height) {}

    // Takes ownership of child and hangs it (and its node) under this widget.
    void fAttach(KC_GUI_OBJECT* child);
    void fSetVisible(bool on) { visible = on; }
    void fSetEnabled(bool on) { enabled = on; }
    void fSetId(int newId) { id = newId; }
    int fGetId() const { return id; }
    // Relative to the parent's node.
    void fSetPosition(float x, float y, float z = 0.0f) { node.fSetPosition(x, y, z); }

    // Depth-first over the descendants (never this widget): the first with that id, or null.
    KC_GUI_OBJECT* fFind(int wantedId);
    // The event of fFind(wantedId), 0 when there is none.
    int fEventOf(int wantedId);
    // Deletes the first descendant with that id (or that widget) with its subtree; true when found.
    bool fRemove(int wantedId);
    bool fRemove(KC_GUI_OBJECT* widget);
    void fDeleteChildren();
    void fSetHotTree(bool on);

    // Offers the input to the subtree: a disabled widget's subtree gets nothing; the first child
    // that takes it wins, and then the widget's own fUpdate is not called.
    int fDispatch();
    // Hidden widgets and their subtrees are not drawn.
    void fDrawTree();

    void* owner = nullptr;
    KC_GUI_OBJECT* parent = nullptr;
    std::vector<KC_GUI_OBJECT*> children;
    int kind = GUI_KIND_BUTTON5;
    int id = 0;
    int event = GUI_EVENT_NONE;
    bool visible = true;
    bool enabled = true;
    bool hot = false;
    KC_TRANSFORM node;
};

// Input as widgets read it: the current input object's left (1) and right (2) mouse buttons and
// keys. All false when there is no input object.
bool fWentDown(int key);
bool fWentUp(int key);
// The mouse position in game coordinates, read afresh on every call so that no widget keeps a pointer
// into an input object that may go away; (0, 0) when there is none.
int fMouseX();
int fMouseY();
// Hands a dropped texture back through the image-released slot.
void fReleaseTexture(KC_TEXTURE* texture);

}  // namespace KOR
