/*
 * Runs messages over a z-ordered list whose objects may change that list while it is being walked.
 * A pass raises a depth counter; while it is above zero, taking an object out only empties its
 * slot, so the indexes of running loops stay right. The outermost fEndPass then drops the empty
 * slots. Loops must therefore test a slot for null before using it. fAdvanceAll detects neighbours
 * out of z order and sorts after the pass, which gives fDrawAll its back-to-front order.
 */
#include "engine/scene/object_list.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/log.h"

namespace KOR {

// Copying the bytes avoids the alignment and aliasing rules a pointer cast would have to meet. The
// value follows the machine's byte order: the letters abcd give 0x64636261 on a little-endian one.
uint32_t KC_OBJECT_LIST::fIdValue(const KC_BASE& object) {
    uint32_t value = 0;
    std::memcpy(&value, object.id, sizeof value);
    return value;
}

// With the default AT_LEAST and a value of 1, group 0 sits out and groups 1 to 255 take part. A
// mode outside the four lets every object through.
bool KC_OBJECT_LIST::fPasses(uint8_t group, uint8_t value) const {
    switch (filterMode) {
    case AT_MOST: return group <= value;
    case EQUAL: return group == value;
    case AT_LEAST: return group >= value;
    case NOT_EQUAL: return group != value;
    default: return true;
    }
}

bool KC_OBJECT_LIST::fMatches(const KC_BASE& object, const char* name, const char* lastName, uint32_t id) const {
    return (!name || object.name == name) && (!lastName || object.lastName == lastName) &&
           (!id || fIdValue(object) == id);
}

// The slot must still hold an object: emptying one twice would count two holes and make fCount too
// low. Deleting the object is left to the caller.
void KC_OBJECT_LIST::fTakeOut(size_t i) {
    if (_passDepth > 0) {
        objects[i] = nullptr;
        ++_holes;
    } else {
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void KC_OBJECT_LIST::fEndPass() {
    // An inner pass returns here with its holes left in place, because the outer loop still counts
    // by the same indexes.
    if (--_passDepth > 0) return;
    current = nullptr;
    if (_holes == 0) return;
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    _holes = 0;
}

void KC_OBJECT_LIST::fAdd(KC_BASE* object) {
    if (object) objects.push_back(object);
}

void KC_OBJECT_LIST::fAdvanceAll() {
    orderBreaks = 0;
    previous = nullptr;
    fBeginPass();
    bool stopped = false;
    // Objects added during the pass are at the back and take part in it.
    for (size_t i = 0; i < objects.size(); ++i) {
        KC_BASE* object = objects[i];
        if (!object) continue;
        if (previous && object->z > previous->z) ++orderBreaks;
        previous = current = object;
        if (!fPasses(object->updateGroup, updateFilter)) continue;
        // Bots read their frame time from the message, so the pass hands it over.
        const int result = object->fAdvance(gFrameDelta);
        if (objects[i] != object) continue;  // it took itself out while advancing
        if (result == BOT_STOP_PASS) {
            stopped = true;
            break;
        }
        if (result == BOT_FINISHED) {
            fTakeOut(i);
            if (fCount() == 0) break;
        }
    }
    fEndPass();
    previous = nullptr;
    // A stopped pass has compared only part of the list, and sorting inside an outer pass would
    // move objects under its index. Running after fEndPass also keeps emptied slots away from the
    // comparison, which reads z through both pointers. Objects with equal z may change places,
    // since std::sort is not stable.
    if (!stopped && orderBreaks > 0 && _passDepth == 0)
        std::sort(objects.begin(), objects.end(), [](const KC_BASE* a, const KC_BASE* b) { return a->z > b->z; });
}

int KC_OBJECT_LIST::fDrawAll() {
    int result = 0;
    fBeginPass();
    for (size_t i = objects.size(); i-- > 0;) {
        KC_BASE* object = i < objects.size() ? objects[i] : nullptr;
        if (!object || !fPasses(object->drawGroup, drawFilter)) continue;
        current = object;
        result = object->fMessage(BOT_DRAW, 0.0f, 0, 0, nullptr);
        if (result == BOT_STOP_PASS) break;
    }
    fEndPass();
    return result;
}

int KC_OBJECT_LIST::fSendMatching(int code, float a, intptr_t b, intptr_t c, void* d, const char* name,
                                  const char* lastName, uint32_t id, bool skip1, bool skip2) {
    int result = 0;
    if (skip1 || skip2) return result;
    fBeginPass();
    for (size_t i = 0; i < objects.size(); ++i) {
        KC_BASE* object = objects[i];
        if (!object || !fMatches(*object, name, lastName, id)) continue;
        current = object;
        // The answer is only recorded: BOT_STOP_PASS does not end this loop and BOT_FINISHED takes
        // nothing out.
        result = object->fMessage(code, a, b, c, d);
    }
    fEndPass();
    return result;
}

int KC_OBJECT_LIST::fAdvanceMatching(int code, float a, intptr_t b, intptr_t c, void* d, const char* name,
                                     const char* lastName, uint32_t id, bool skip1, bool skip2) {
    int matched = 0;
    if (skip1 || skip2) return matched;
    fBeginPass();
    for (size_t i = 0; i < objects.size(); ++i) {
        KC_BASE* object = objects[i];
        if (!object || !fMatches(*object, name, lastName, id)) continue;
        ++matched;
        current = object;
        const int result = object->fMessage(code, a, b, c, d);
        if (objects[i] != object) continue;  // it took itself out; whoever did so disposed of it
        if (result == BOT_STOP_PASS) break;
        if (result != BOT_FINISHED) continue;
        fTakeOut(i);
        delete object;
        fLog("Complite");
        if (fCount() == 0) {
            fLog("Object list is empty");
            break;
        }
    }
    fEndPass();
    return matched;
}

KC_BASE* KC_OBJECT_LIST::fFind(const char* name) const {
    if (!name) return nullptr;
    for (KC_BASE* object : objects)
        if (object && object->name == name) return object;
    return nullptr;
}

KC_BASE* KC_OBJECT_LIST::fRemove(const char* name, const char* lastName, uint32_t id) {
    for (size_t i = 0; i < objects.size(); ++i) {
        KC_BASE* object = objects[i];
        if (!object || !name || object->name != name || !fMatches(*object, nullptr, lastName, id)) continue;
        fTakeOut(i);
        return object;
    }
    return nullptr;
}

void KC_OBJECT_LIST::fDelete(const char* name, uint32_t id) {
    if (!name) return;
    // Going backward keeps the remaining indexes right when fTakeOut erases at once outside a
    // pass. The id must be equal, so 0 finds only objects whose id value is 0, not any id.
    for (size_t i = objects.size(); i-- > 0;) {
        KC_BASE* object = objects[i];
        if (!object || object->name != name || fIdValue(*object) != id) continue;
        fTakeOut(i);
        delete object;
    }
}

void KC_OBJECT_LIST::fDump() const {
    const std::string dashes(35, '-');
    fLog(dashes);
    fLog("NAME   |   LAST_NAME   |   Z   |");
    fLog(dashes);
    for (const KC_BASE* object : objects) {
        if (!object) continue;
        std::ostringstream line;
        line << object->name << "   |   " << object->lastName << "   |   " << static_cast<double>(object->z) << "   |";
        fLog(line.str());
    }
    fLog(dashes);
}

}  // namespace KOR
