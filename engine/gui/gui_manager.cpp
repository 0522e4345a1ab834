/*
 * Forwards each update to the root's dispatch and frees the tree by deleting that root.
 */
#include "engine/gui/gui_manager.h"

namespace KOR {

KC_GUI_MANAGER::KC_GUI_MANAGER() : root(new KC_GUI_OBJECT(0)) {}

KC_GUI_MANAGER::~KC_GUI_MANAGER() { delete root; }

int KC_GUI_MANAGER::fUpdate() {
    lastResult = root->fDispatch();
    return lastResult;
}

}  // namespace KOR
