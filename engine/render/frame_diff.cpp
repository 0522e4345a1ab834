#include "engine/render/frame_diff.h"

#include <algorithm>
#include <limits>

namespace KOR {

bool KC_FRAME_DIFF::fDamage(KC_FRAME_RECORD& now, KC_FRAME_RECORD& shown, const KC_MATRIX& toClip, KC_DAMAGE& damage) {
    const size_t nowCount = now.fPrimitives().size(), shownCount = shown.fPrimitives().size();
    matchedNow.assign(nowCount, false);
    matchedShown.assign(shownCount, false);
    auto match = [this](size_t i, size_t j) { matchedNow[i] = matchedShown[j] = true; };
    // What both frames begin and end with needs no search: whole draws first, then primitives.
    size_t draw = 0;
    while (draw < now.draws.size() && draw < shown.draws.size() && now.fSameDraw(draw, shown, draw)) ++draw;
    size_t head = now.fFirstPrimitive(draw);
    while (head < nowCount && head < shownCount && now.fSamePrimitive(head, shown, head)) ++head;
    for (size_t i = 0; i < head; ++i) match(i, i);
    size_t nowEnd = nowCount, shownEnd = shownCount;
    for (size_t d = now.draws.size(), e = shown.draws.size(); d > draw && e > draw; --d, --e) {
        const size_t nowFirst = now.fFirstPrimitive(d - 1), shownFirst = shown.fFirstPrimitive(e - 1);
        if (nowFirst < head || shownFirst < head || !now.fSameDraw(d - 1, shown, e - 1)) break;
        for (; nowEnd > nowFirst; --nowEnd, --shownEnd) match(nowEnd - 1, shownEnd - 1);
    }
    while (nowEnd > head && shownEnd > head && now.fSamePrimitive(nowEnd - 1, shown, shownEnd - 1))
        match(--nowEnd, --shownEnd);
    if (head < nowEnd && head < shownEnd) fMatchMiddle(now, shown, head, nowEnd, shownEnd);
    // Where a primitive is that the other frame does not draw, and where one was.
    for (size_t i = head; i < nowEnd; ++i) {
        KC_FRAME_RECORD::BOX box;
        if (matchedNow[i]) continue;
        if (!now.fPrimitiveBox(i, toClip, box)) return false;
        damage.fAdd(box);
    }
    for (size_t j = head; j < shownEnd; ++j) {
        KC_FRAME_RECORD::BOX box;
        if (matchedShown[j]) continue;
        if (!shown.fPrimitiveBox(j, toClip, box)) return false;
        damage.fAdd(box);
    }
    return true;
}

void KC_FRAME_DIFF::fMatchMiddle(KC_FRAME_RECORD& now, KC_FRAME_RECORD& shown, size_t first, size_t nowEnd,
                                 size_t shownEnd) {
    // shown's primitives by hash, each hash with its primitives in paint order: a table of twice
    // their number, open addressing.
    constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();
    const size_t count = shownEnd - first;
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    _slots.assign(size, SLOT{0, NONE, NONE});
    _next.assign(count, NONE);
    for (size_t j = first; j < shownEnd; ++j) {
        const uint64_t hash = shown.fPrimitiveHash(j);
        size_t at = hash & (size - 1);
        while (_slots[at].last != NONE && _slots[at].hash != hash) at = (at + 1) & (size - 1);
        SLOT& slot = _slots[at];
        const uint32_t index = static_cast<uint32_t>(j - first);
        if (slot.last == NONE) {
            slot = SLOT{hash, index, index};
        } else {
            _next[slot.last] = index;
            slot.last = index;
        }
    }
    // Each primitive of now takes the first primitive of shown equal to it that no earlier one took.
    _pairs.clear();
    for (size_t i = first; i < nowEnd; ++i) {
        const uint64_t hash = now.fPrimitiveHash(i);
        size_t at = hash & (size - 1);
        // A slot whose primitives were all taken still holds its hash: the probe goes past it.
        while (_slots[at].last != NONE && _slots[at].hash != hash) at = (at + 1) & (size - 1);
        for (SLOT& slot = _slots[at]; slot.last != NONE && slot.first != NONE;) {
            const uint32_t j = static_cast<uint32_t>(first) + slot.first;
            slot.first = _next[slot.first];
            if (now.fSamePrimitive(i, shown, j)) {
                _pairs.emplace_back(static_cast<uint32_t>(i), j);
                break;
            }
        }
    }
    // Of those pairs, the most that keep their order in both frames stay matched.
    _tails.clear();
    _before.assign(_pairs.size(), NONE);
    for (uint32_t k = 0; k < _pairs.size(); ++k) {
        const auto at = std::lower_bound(_tails.begin(), _tails.end(), _pairs[k].second,
                                         [this](uint32_t tail, uint32_t j) { return _pairs[tail].second < j; });
        if (at != _tails.begin()) _before[k] = *(at - 1);
        if (at == _tails.end())
            _tails.push_back(k);
        else
            *at = k;
    }
    for (uint32_t k = _tails.empty() ? NONE : _tails.back(); k != NONE; k = _before[k]) {
        matchedNow[_pairs[k].first] = true;
        matchedShown[_pairs[k].second] = true;
    }
}

}  // namespace KOR
