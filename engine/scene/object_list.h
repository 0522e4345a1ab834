#pragma once
// KC_OBJECT_LIST, the engine's registry of KC_BASE objects: kept ordered by z (largest first), sent
// the per-frame advance and draw messages through filters on their group bytes, found and removed
// by name. The list does not own its objects; only fAdvanceMatching and fDelete delete the ones they
// take out. Objects may add, remove or delete others while a pass runs: a slot emptied during a pass
// is skipped and dropped when the outermost pass ends.
#include <cstdint>
#include <deque>

#include "engine/scene/bot_base.h"

namespace KOR {

class KC_OBJECT_LIST {
public:
    // When an object takes part in a pass: compares its group byte with the pass's value.
    enum FILTER_MODE { AT_MOST = 2, EQUAL = 3, AT_LEAST = 5, NOT_EQUAL = 6 };

    KC_OBJECT_LIST() = default;
    KC_OBJECT_LIST(const KC_OBJECT_LIST&) = delete;
    KC_OBJECT_LIST& operator=(const KC_OBJECT_LIST&) = delete;

    // Appends at the back; the next advance pass puts it in z order.
    void fAdd(KC_BASE* object);
    // Advances every object that passes the update filter by the frame time, front to back. An
    // object that finishes (RESULT_FINISHED) is taken out, not deleted: its creator owns it. RESULT_STOP_PASS ends the
    // pass at once. Objects found out of z order are sorted after the pass.
    void fAdvanceAll();
    // Sends the draw message to every object that passes the draw filter, back to front (largest z
    // last, on top); stops at the first RESULT_STOP_PASS. The last result, 0 when nothing was drawn.
    int fDrawAll();
    // Sends the message to every object matching name, last name (when not null) and id (when not
    // 0); nothing at all when a skip flag is set. The last result.
    int fSendMatching(int code, float a, intptr_t b, intptr_t c, void* d, const char* name, const char* lastName,
                      uint32_t id, bool skip1, bool skip2);
    // The same, but an object answering RESULT_FINISHED is taken out and deleted ("Complite"); an emptied list
    // ends the pass ("Object list is empty"), and so does RESULT_STOP_PASS. The number of objects that matched.
    int fAdvanceMatching(int code, float a, intptr_t b, intptr_t c, void* d, const char* name, const char* lastName,
                         uint32_t id, bool skip1, bool skip2);
    KC_BASE* fFind(const char* name) const;
    // Takes the first match out without deleting it (the caller owns it again), or null.
    KC_BASE* fRemove(const char* name, const char* lastName, uint32_t id);
    // Takes out and deletes every object with exactly this name and id.
    void fDelete(const char* name, uint32_t id);
    // Logs a table of name, last name and z.
    void fDump() const;
    // Live objects.
    int fCount() const { return static_cast<int>(objects.size()) - _holes; }

    // An object's four id letters as the one 32-bit value the filters compare.
    static uint32_t fIdValue(const KC_BASE& object);

    KC_BASE* current = nullptr;   // the object a pass is visiting, null outside passes
    KC_BASE* previous = nullptr;  // the one visited before it, for the order check
    uint8_t updateFilter = 1;
    int filterMode = AT_LEAST;
    uint8_t drawFilter = 1;
    int orderBreaks = 0;           // neighbours found out of z order by the last advance pass
    std::deque<KC_BASE*> objects;  // null slots are objects taken out during a pass

private:
    bool fPasses(uint8_t group, uint8_t value) const;
    bool fMatches(const KC_BASE& object, const char* name, const char* lastName, uint32_t id) const;
    // Takes the object in slot i out: emptied during a pass, erased otherwise.
    void fTakeOut(size_t i);
    // Marks a pass; the outermost end drops the emptied slots.
    void fBeginPass() { ++_passDepth; }
    void fEndPass();

    int _passDepth = 0;
    int _holes = 0;
};

}  // namespace KOR
