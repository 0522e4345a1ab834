#pragma once
// The single registry through which the game gets images, XML documents and sound bytes by name.
// Registering a pack only lists it; contents are read on first demand, shared through
// subscriptions and released in bulk by fReleaseUnused once nobody subscribes to them. The loader
// owns every record, pack and content for the whole run; callers get borrowed pointers that stay
// valid while they hold a subscription.
//
// Names: a plain name (no space) is searched in the main repository (the files lying directly in
// the resources folder) and then in every pack in registration order; "pack file" (exactly one
// space) is searched in the named pack only.
#include <string>
#include <vector>

#include "engine/resources/resource.h"

namespace pugi {
class xml_document;
}

namespace KOR {

struct KC_TEXTURE;
class KC_VIDEO;

class KC_RESOURCE_LOADER {
public:
    KC_RESOURCE_LOADER() = default;
    ~KC_RESOURCE_LOADER();
    KC_RESOURCE_LOADER(const KC_RESOURCE_LOADER&) = delete;
    KC_RESOURCE_LOADER& operator=(const KC_RESOURCE_LOADER&) = delete;

    // Registers the pack "name" under the resources folder: a password archive when password is
    // not null, a folder otherwise; an empty name scans the main repository. 1 registered, -1
    // nothing found (or a null name), RESULT_ALREADY_ADDED a pack of that name exists.
    int fAddPack(const char* name, const char* password);
    // The record for a plain or qualified name, or null (logged).
    KC_RESOURCE* fFindResource(const std::string& name);
    // The record whose content is pointer, or null.
    KC_RESOURCE* fFindByContent(const void* pointer);
    // The image, loaded on first demand, with one more subscriber; the render device's default
    // texture on any failure.
    KC_TEXTURE* fSubscribeImage(const char* name);
    // 1 when the texture was known (one subscriber less), 0 otherwise. The texture stays loaded
    // until fReleaseUnused.
    int fUnscribeImage(KC_TEXTURE* texture);
    // One more subscriber on the image a texture of fSubscribeImage shows, loaded into that same
    // texture again when it was released meanwhile: a holder that gave the image back takes it
    // again without looking it up. 1 when the texture was known, 0 otherwise (the default texture
    // silently).
    int fResubscribeImage(KC_TEXTURE* texture);
    // The parsed document (kept even when parsing failed), or null when it cannot be read; each
    // call adds a subscriber.
    pugi::xml_document* fLoadXml(const std::string& name);
    // One subscriber less on a document of fLoadXml: a reader that keeps a copy of what it read
    // gives the parsed file back, and fReleaseUnused frees it once nobody holds it (until then it
    // stays readable). 1 when the document was known, 0 otherwise (null silently).
    int fUnscribeXml(const pugi::xml_document* document);
    // Holds the raw bytes of a resource for a caller (read them through fFindResource). 1 loaded,
    // RESULT_ALREADY_HELD already held as a byte buffer, RESULT_LOAD_FAILED failure.
    int fLoadByteBuffer(const std::string& name);
    // The video playing the named file (plain names only), opened on first demand without looping
    // at 30 frames per second; each call adds a subscriber. Null (logged) when it cannot be had.
    KC_VIDEO* fLoadVideo(const std::string& name);
    // As fUnscribeImage, for a video of fLoadVideo.
    int fUnscribeVideo(KC_VIDEO* video);
    // Whether the named resource (plain or qualified) can serve: it is read whole, and a picture
    // must decode, an XML document (.xml, .fnt) must parse whole with an element `root` at its top
    // (any element when root is empty). Empty when it can; otherwise why not, in words for the
    // player, naming the file and where it lies. Nothing is kept loaded.
    std::string fWhyUnusable(const std::string& name, const std::string& root = std::string());
    // Releases the pack records nobody subscribes to; returns how many qualified (main-repository
    // records are counted but kept).
    int fReleaseUnused();
    // Moves the source pack's records into the target pack (empty: the main repository) where the
    // target lacks them. Always -1.
    int fReplacePack(const std::string& target, const std::string& source);
    // Writes the counters and every loaded file and image to the log.
    void fDump();

    KC_RESOURCE_MAP mainRepository;
    std::vector<KC_PACK> packs;        // in registration order
    KC_RESOURCE* lastFound = nullptr;  // the record found by the last lookup
    int loadedImages = 0;              // images loaded for a subscriber
    int totalSpace = 0;                // reported by fDump, never updated
    int fullUnsubscriptions = 0;       // unsubscriptions that left a record at 0 or below

private:
    KC_PACK* fFindPack(const std::string& name);
    KC_RESOURCE* fLookupPlain(const std::string& name);
    KC_RESOURCE* fFindByPicture(const KC_TEXTURE* texture);
    // One subscriber less on the record holding content of the kind; 0 (logged) when none does.
    int fUnscribe(const void* content, int kind, const char* operation);
    KC_TEXTURE* fSubscribeRecord(KC_RESOURCE* res);
    KC_TEXTURE* fLoadImage(KC_RESOURCE* res);
    void fRelease(KC_RESOURCE* res);
    void fDumpRecords(const KC_RESOURCE_MAP& records);
    void fFreeContent(KC_RESOURCE& res);
};

}  // namespace KOR
