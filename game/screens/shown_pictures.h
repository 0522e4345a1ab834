#pragma once
// Pictures a holder (a screen, the menu panel, the manager's backdrop) needs only while it is shown.
// The holder registers lists of its subscriptions (fSubscribe's); putting them away gives each back
// to the loader, which releases what nobody else holds at the next fReleaseUnused, and taking them
// out subscribes the same texture objects again (reloading them if they were released), so sprites
// and widgets keep their pointers for good. Both are idempotent. While away a registered list is
// empty, so a holder that gives it back on destruction stays right.
#include <utility>
#include <vector>

namespace KOR {
struct KC_TEXTURE;
}

class MAHJONG_SHOWN_PICTURES {
public:
    void fHold(std::vector<KOR::KC_TEXTURE*>& pictures) { _lists.push_back({&pictures, {}}); }
    void fPutAway();
    void fTakeOut();
    bool fAway() const { return _away; }
    // Every registered list holds fresh where it held old (a font's page in another language):
    // subscribed in its place while the pictures are out, noted in its place while they are away.
    void fReplace(KOR::KC_TEXTURE* old, KOR::KC_TEXTURE* fresh);

private:
    // Each registered list, with what it gave back while away.
    std::vector<std::pair<std::vector<KOR::KC_TEXTURE*>*, std::vector<KOR::KC_TEXTURE*>>> _lists;
    bool _away = false;
};
