#pragma once
// A resource record (one per file known to the loader) and a pack (a folder or a password archive
// under the resources folder). The loader owns both for the whole run; a record's content belongs
// to the record until it is released, callers only borrow it.
#include <map>
#include <string>

namespace KOR {

struct KC_TEXTURE;

struct KC_RESOURCE {
    // What content holds.
    enum KIND {
        NOTHING = 0,
        BYTES = 1,    // raw bytes read from a folder or an archive, waiting to be decoded
        TEXTURE = 2,  // a KC_TEXTURE of the render device
        XML = 4,      // a pugi::xml_document
        BUFFER = 5,   // raw bytes held for a caller (sounds)
        VIDEO = 6,    // a KC_VIDEO playing the file
    };

    bool loaded = false;
    int kind = NOTHING;
    std::string _sgResName;  // the key: a file name, or the full entry name inside an archive
    std::string location;    // relative to the resources folder: the pack's name, empty for the main repository
    std::string _sgPass;     // archive password of a password pack's member, empty otherwise
    int size = 0;            // byte count of raw bytes (BYTES, BUFFER)
    void* content = nullptr;
    int subscribers = 0;  // may go below 0 when released more often than taken
    // pugixml's status of the last XML parse (0: it parsed whole). A document that failed to parse
    // is kept all the same; readers that must not act on half a file check this.
    int parseStatus = 0;
    // The texture object an image was first loaded into. Releasing the image empties it but keeps
    // it, and loading the image again fills the same object, so holders that gave their
    // subscription back and take it again keep one pointer for good.
    KC_TEXTURE* picture = nullptr;
};

// Records keyed by name in byte-wise order. Map nodes never move, so a record's address stays
// valid for the whole run, even when fReplacePack hands it to another map.
using KC_RESOURCE_MAP = std::map<std::string, KC_RESOURCE, std::less<>>;

struct KC_PACK {
    std::string name;      // as registered, e.g. "data/fonts"
    std::string password;  // empty for a folder pack
    KC_RESOURCE_MAP records;
};

}  // namespace KOR
