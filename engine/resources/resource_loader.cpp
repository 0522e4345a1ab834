/*
 * Keeps a table of named records, one for the main repository and one per pack, and turns a
 * record's file into a texture, XML document, byte buffer or video when it is first asked for.
 * fAddPack has to fill the tables first; a lookup then finds the record, and a loader reads its
 * bytes, decodes them where needed and counts a subscriber. Unsubscribing only lowers that count,
 * and fReleaseUnused later releases pack records that have none. The fields kind, loaded, content
 * and subscribers must change together, because later calls decide from them how to treat the
 * untyped content pointer.
 */
#include "engine/resources/resource_loader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/platform/image_decode.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/video/video.h"

namespace KOR {

namespace {

// The number of spaces decides how a name is read: 0 is a plain name, 1 is "pack file", and more
// than 1 is refused.
int fCountSpaces(const std::string& name) { return static_cast<int>(std::count(name.begin(), name.end(), ' ')); }

KC_TEXTURE* fDefaultTexture() { return gRender ? gRender->defaultTexture : nullptr; }

}  // namespace

// Textures are given back only if gRender is still set at this point; the other kinds are freed
// without it.
KC_RESOURCE_LOADER::~KC_RESOURCE_LOADER() {
    for (auto& [name, res] : mainRepository) fFreeContent(res);
    for (KC_PACK& pack : packs)
        for (auto& [name, res] : pack.records) fFreeContent(res);
}

// Frees content whatever the subscriber count says, so it suits only the end of the loader's life;
// fRelease is the counterpart that respects subscribers.
void KC_RESOURCE_LOADER::fFreeContent(KC_RESOURCE& res) {
    // A released image's emptied texture object goes too (a loaded one is its content).
    if (res.picture && res.picture != res.content && gRender) gRender->fReleaseTexture(res.picture);
    res.picture = nullptr;
    // The content pointer is untyped, so kind alone picks the matching way to free it. A kind that
    // disagrees with the real object would delete it as the wrong type.
    switch (res.kind) {
    case KC_RESOURCE::BYTES:
    // Raw bytes end in std::free, so whatever fills a record with bytes must allocate them with
    // malloc or its relatives.
    case KC_RESOURCE::BUFFER: std::free(res.content); break;
    case KC_RESOURCE::TEXTURE:
        if (gRender) gRender->fReleaseTexture(static_cast<KC_TEXTURE*>(res.content));
        break;
    case KC_RESOURCE::XML: delete static_cast<pugi::xml_document*>(res.content); break;
    case KC_RESOURCE::VIDEO: delete static_cast<KC_VIDEO*>(res.content); break;
    default: break;
    }
    res.content = nullptr;
    res.kind = KC_RESOURCE::NOTHING;
    res.loaded = false;
}

// The pointer leads into the packs vector and holds only until another pack is added, since growth
// may move the elements.
KC_PACK* KC_RESOURCE_LOADER::fFindPack(const std::string& name) {
    for (KC_PACK& pack : packs)
        if (pack.name == name) return &pack;
    return nullptr;
}

// Lists the folder or archive and creates one unloaded record per listed name; no file content is
// read here. The main repository may be scanned again to pick up new files, while a pack can be
// registered once.
int KC_RESOURCE_LOADER::fAddPack(const char* name, const char* password) {
    if (!name) return -1;
    KC_FILE_SYSTEM* files = fGetFileSystem();
    std::vector<std::string> listed;
    if (!*name) {
        files->fListFolder(files->fGetResourcesFolder(), listed, 0, "*");
        if (listed.empty()) {
            fLog("Main repository is empty");
            return -1;
        }
        // Within one listing the first-listed of two equal names wins; a record that already
        // exists (from an earlier scan) is kept, so content and subscriptions are never lost.
        KC_RESOURCE_MAP scanned;
        // Walking backwards makes the first-listed entry the last one written, so it wins. With
        // "a/x.png" listed before "b/x.png", b is stored first and then overwritten, leaving x.png
        // with location "a/".
        for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
            KC_RESOURCE res;
            // Splits a listed path into folder and key: "ui/a.png" gives the key "a.png" and the
            // location "ui/", slash included. Without a slash the location is empty.
            size_t slash = it->rfind('/');
            res._sgResName = slash == std::string::npos ? *it : it->substr(slash + 1);
            res.location = slash == std::string::npos ? std::string() : it->substr(0, slash + 1);
            scanned.insert_or_assign(res._sgResName, std::move(res));
        }
        for (auto& [key, res] : scanned) mainRepository.try_emplace(key, std::move(res));
        return 1;
    }

    const std::string packName = name;
    const std::string path = files->fGetResourcesFolder() + packName;
    if (password)
        files->fListArchive(path, listed);
    else
        files->fListFolder(path, listed, 0, "*");
    // This check comes before the duplicate check, so a registered pack whose folder has since
    // become empty reports -1, not RESULT_ALREADY_ADDED.
    if (listed.empty()) {
        fLog("Pack " + packName + " cannot be used: " + files->fWhyUnlisted(path, password != nullptr));
        return -1;
    }
    if (fFindPack(packName)) {
        fLog("Pack exist");
        return RESULT_ALREADY_ADDED;
    }
    KC_PACK& pack = packs.emplace_back();
    pack.name = packName;
    pack.password = password ? password : "";
    // The same backward walk as in the main scan, but the key is the whole listed name, with any
    // folder part left in it.
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        KC_RESOURCE res;
        res._sgResName = *it;
        // Location and password are copied into each record because reading is given only the
        // record, not its pack. A record moved elsewhere by fReplacePack can therefore still be
        // read.
        res.location = packName;
        res._sgPass = pack.password;
        pack.records.insert_or_assign(*it, std::move(res));
    }
    fLogf("Pack %s has %d elems. ", packName.c_str(), static_cast<int>(pack.records.size()));
    return 1;
}

// Neither logs nor touches lastFound, which lets callers word their own failure or stay silent.
// When several tables hold the name, the first hit hides the rest.
KC_RESOURCE* KC_RESOURCE_LOADER::fLookupPlain(const std::string& name) {
    auto found = mainRepository.find(name);
    if (found != mainRepository.end()) return &found->second;
    for (KC_PACK& pack : packs) {
        auto hit = pack.records.find(name);
        if (hit != pack.records.end()) return &hit->second;
    }
    return nullptr;
}

// Handles both name forms: "ui a.png" looks up "a.png" in the pack "ui" and nowhere else. Finding
// a record does not load it or add a subscriber.
KC_RESOURCE* KC_RESOURCE_LOADER::fFindResource(const std::string& name) {
    KC_RESOURCE* found = nullptr;
    const int spaces = fCountSpaces(name);
    if (spaces == 0) {
        found = fLookupPlain(name);
        if (!found) fLog("No resource " + name);
    } else if (spaces == 1) {
        const size_t space = name.find(' ');
        const std::string packName = name.substr(0, space);
        KC_PACK* pack = fFindPack(packName);
        if (!pack) {
            fLog("No pack named " + packName + "!");
        } else {
            auto hit = pack->records.find(name.substr(space + 1));
            if (hit != pack->records.end()) found = &hit->second;
        }
    } else {
        fLog("WTF resource name " + name);
    }
    if (!found) fLog("Resource error");
    // Set on failure too, so after a miss lastFound is null and not the previous hit.
    lastFound = found;
    return found;
}

// Walks through the records of all tables until one matches, so the cost grows with the number of
// registered files.
KC_RESOURCE* KC_RESOURCE_LOADER::fFindByContent(const void* pointer) {
    // Records that hold nothing have a null content; null never names a resource.
    if (!pointer) return nullptr;
    for (auto& [name, res] : mainRepository)
        if (res.content == pointer) return &res;
    for (KC_PACK& pack : packs)
        for (auto& [name, res] : pack.records)
            if (res.content == pointer) return &res;
    return nullptr;
}

// Resolves the name itself instead of through fFindResource, so lastFound keeps its value. Each
// failed lookup ends in the default texture, with no subscriber counted.
KC_TEXTURE* KC_RESOURCE_LOADER::fSubscribeImage(const char* name) {
    if (!name) return fDefaultTexture();
    const std::string text = name;
    const int spaces = fCountSpaces(text);
    if (spaces == 0) {
        fLog("Standart image subscibe");
        KC_RESOURCE* res = fLookupPlain(text);
        if (!res) {
            fLog("No resource " + text);
            fLog("No resource " + text);
            return fDefaultTexture();
        }
        return fSubscribeRecord(res);
    }
    if (spaces == 1) {
        const size_t space = text.find(' ');
        const std::string packName = text.substr(0, space);
        KC_PACK* pack = fFindPack(packName);
        if (!pack) return fDefaultTexture();
        auto hit = pack->records.find(text.substr(space + 1));
        if (hit == pack->records.end()) {
            fLog("slt size 2");
            fLog("in " + packName + " not find " + text);
            return fDefaultTexture();
        }
        return fSubscribeRecord(&hit->second);
    }
    return fDefaultTexture();
}

// Three cases: an image already held is shared, a record held as another kind is refused, and an
// unloaded one is read now. Only the first and a successful load add a subscriber.
KC_TEXTURE* KC_RESOURCE_LOADER::fSubscribeRecord(KC_RESOURCE* res) {
    if (res->loaded && res->kind == KC_RESOURCE::TEXTURE) {
        ++res->subscribers;
        return static_cast<KC_TEXTURE*>(res->content);
    }
    if (res->loaded) {
        // Decoding it as an image would drop the document or buffer its holders still use.
        fLog("Resource " + res->_sgResName + " is held as another kind, not an image");
        return fDefaultTexture();
    }
    KC_TEXTURE* texture = fLoadImage(res);
    // A failed read leaves the record holding nothing: counting a subscriber there would keep
    // the image from ever being released once it loads.
    if (!res->loaded) return texture;
    // Counts loads, not holders: an image subscribed twice adds 1, and one released and loaded
    // again adds another 1.
    ++loadedImages;
    ++res->subscribers;
    return texture;
}

// Reads the file into the record, decodes it on the device, then replaces the raw bytes with the
// texture. Subscribers are left to fSubscribeRecord, which checks loaded to see whether this
// worked.
KC_TEXTURE* KC_RESOURCE_LOADER::fLoadImage(KC_RESOURCE* res) {
    KC_FILE_SYSTEM* files = fGetFileSystem();
    const int result = files->fReadResource(res);
    if (result != 1) {
        if (result == -1 || result == RESULT_CANT_OPEN || result == RESULT_SHORT_READ)
            fLog("Load image function error");
        else
            fLog("Load image function uncorrect value");
        return fDefaultTexture();
    }
    if (!gRender) {
        // No device to decode into: keep nothing, so the image loads once a device exists.
        files->fFreeBytes(res);
        return nullptr;
    }
    // Passing the earlier picture lets a released image come back in the same texture object, so
    // pointers kept by old holders show it again.
    KC_TEXTURE* texture = gRender->fLoadTextureFromMemory(res->content, static_cast<size_t>(res->size), res->picture);
    // The bytes must go before content is overwritten below, as the record holds the pointer
    // needed to free them.
    files->fFreeBytes(res);
    if (texture && texture == gRender->defaultTexture)
        fLog("Picture " + res->_sgResName + " in " + res->location + " is damaged: the default texture stands in");
    // The shared default texture is not stored as this record's own picture, because picture is
    // what identifies one record in fFindByPicture.
    if (texture != gRender->defaultTexture) res->picture = texture;
    // A damaged image is still marked loaded, with the default texture as content. Later
    // subscribers share it without another decode, and fWhyUnusable recognises the damage by that
    // pointer.
    res->content = texture;
    res->kind = KC_RESOURCE::TEXTURE;
    res->loaded = true;
    return texture;
}

int KC_RESOURCE_LOADER::fUnscribeImage(KC_TEXTURE* texture) {
    return fUnscribe(texture, KC_RESOURCE::TEXTURE, "fUnscribeImage");
}

int KC_RESOURCE_LOADER::fResubscribeImage(KC_TEXTURE* texture) {
    if (!texture || (gRender && texture == gRender->defaultTexture)) return 0;
    // Searches by picture, not content: fRelease clears content but leaves picture, so a released
    // image can still be found here.
    KC_RESOURCE* res = fFindByPicture(texture);
    if (!res) {
        fLog("Resource error in fResubscribeImage");
        return 0;
    }
    fSubscribeRecord(res);
    return 1;
}

// The caller must rule out null first, since a null texture would match any record that has no
// picture yet.
KC_RESOURCE* KC_RESOURCE_LOADER::fFindByPicture(const KC_TEXTURE* texture) {
    for (auto& [name, res] : mainRepository)
        if (res.picture == texture) return &res;
    for (KC_PACK& pack : packs)
        for (auto& [name, res] : pack.records)
            if (res.picture == texture) return &res;
    return nullptr;
}

int KC_RESOURCE_LOADER::fUnscribeVideo(KC_VIDEO* video) {
    return fUnscribe(video, KC_RESOURCE::VIDEO, "fUnscribeVideo");
}

int KC_RESOURCE_LOADER::fUnscribeXml(const pugi::xml_document* document) {
    return document ? fUnscribe(document, KC_RESOURCE::XML, "fUnscribeXml") : 0;
}

// Lowers the count but frees nothing. From 2 it drops to 1 and returns at once; from 1 it drops to
// 0 and is logged as fully given back. The kind check stops a pointer from being given back
// through the wrong method.
int KC_RESOURCE_LOADER::fUnscribe(const void* content, int kind, const char* operation) {
    KC_RESOURCE* res = fFindByContent(content);
    if (!res || res->kind != kind) {
        fLog(std::string("Resource error in ") + operation);
        return 0;
    }
    if (--res->subscribers > 0) return 1;
    ++fullUnsubscriptions;
    fLog("Fully unscribe " + res->_sgResName);
    return 1;
}

// The first call reads and parses the file; later ones share the same document until it is
// released.
pugi::xml_document* KC_RESOURCE_LOADER::fLoadXml(const std::string& name) {
    KC_RESOURCE* res = fFindResource(name);
    if (!res) {
        fLogAppend("Resource not found " + name);
        return nullptr;
    }
    if (res->loaded && res->kind == KC_RESOURCE::XML) {
        ++res->subscribers;
        fLog("OK");
        return static_cast<pugi::xml_document*>(res->content);
    }
    KC_FILE_SYSTEM* files = fGetFileSystem();
    // A record held as an image or buffer is not read again over its content.
    if (res->loaded || files->fReadResource(res) != 1) {
        fLog("Cant load content " + res->_sgResName);
        fSetLastError(res->_sgResName);
        return nullptr;
    }
    auto* document = new pugi::xml_document();
    // load_buffer parses its own copy of the data, so the document stays valid after the raw bytes
    // are freed below.
    pugi::xml_parse_result parsed = document->load_buffer(res->content, static_cast<size_t>(res->size));
    fLogf("result= %d", static_cast<int>(parsed.status));
    // Kept so that fWhyUnusable can judge a held document later without reading the file again.
    res->parseStatus = static_cast<int>(parsed.status);
    files->fFreeBytes(res);
    res->content = document;
    res->kind = KC_RESOURCE::XML;
    res->loaded = true;
    res->subscribers = 1;
    fLog("Xml document loading ok!");
    return document;
}

// Keeps the raw bytes themselves as the content. Asking again returns RESULT_ALREADY_HELD and adds
// no subscriber, unlike the image, XML and video loaders.
int KC_RESOURCE_LOADER::fLoadByteBuffer(const std::string& name) {
    KC_RESOURCE* res = fFindResource(name);
    if (!res) {
        fSetLastError("No resource ");
        return RESULT_LOAD_FAILED;
    }
    if (res->loaded && res->kind == KC_RESOURCE::BUFFER) return RESULT_ALREADY_HELD;
    if (res->loaded) {
        fSetLastError("KC_RESOURCE_LOADER::fLoadByteBuffer error resource");
        return RESULT_LOAD_FAILED;
    }
    if (fGetFileSystem()->fReadResource(res) != 1) {
        fLog("Cant load res " + name);
        fSetLastError("Cant load res ");
        return RESULT_LOAD_FAILED;
    }
    // Marking the bytes as BUFFER, not BYTES, keeps fRelease from freeing them and leaves them out
    // of the dump.
    res->kind = KC_RESOURCE::BUFFER;
    res->loaded = true;
    ++res->subscribers;
    return 1;
}

KC_VIDEO* KC_RESOURCE_LOADER::fLoadVideo(const std::string& name) {
    // Only plain names: a "pack file" name finds nothing here.
    KC_RESOURCE* res = fCountSpaces(name) == 0 ? fLookupPlain(name) : nullptr;
    if (!res) {
        fLog("No resource " + name);
        fSetLastError(name);
        return nullptr;
    }
    if (res->loaded && res->kind == KC_RESOURCE::VIDEO) {
        ++res->subscribers;
        return static_cast<KC_VIDEO*>(res->content);
    }
    KC_FILE_SYSTEM* files = fGetFileSystem();
    // A record held as something else is not read again over its content.
    if (res->loaded || files->fReadResource(res) != 1) {
        fLog("Cant load content " + name);
        fSetLastError(name);
        return nullptr;
    }
    auto* video = new KC_VIDEO;
    video->fOpen(static_cast<const unsigned char*>(res->content), static_cast<size_t>(res->size), false, 30.0f);
    // The file bytes are freed right after opening, so fOpen has to take what it needs from them
    // during its call.
    files->fFreeBytes(res);
    res->content = video;
    res->kind = KC_RESOURCE::VIDEO;
    // The size described the file bytes, which are gone now that content is a video object.
    res->size = 0;
    res->loaded = true;
    ++res->subscribers;
    return video;
}

// Does nothing while someone still subscribes. For images and documents it returns the record to
// its unloaded state, so the next request reads the file again.
void KC_RESOURCE_LOADER::fRelease(KC_RESOURCE* res) {
    if (res->subscribers > 0) return;
    if (res->kind == KC_RESOURCE::TEXTURE) {
        fLog("release tex");
        // The object stays (emptied) for whoever still points at it; see KC_RESOURCE::picture.
        if (gRender && res->content == res->picture)
            gRender->fUnloadTexture(res->picture);
        else if (gRender)
            gRender->fReleaseTexture(static_cast<KC_TEXTURE*>(res->content));
        res->content = nullptr;
        res->kind = KC_RESOURCE::NOTHING;
        res->size = 0;
        // Clears a count that extra unsubscriptions pushed below 0. Left at -1, the next
        // subscription would give 0 and the image would look unused while held.
        res->subscribers = 0;
        res->loaded = false;
        return;
    }
    fLog("resource default release");
    if (res->kind == KC_RESOURCE::BYTES) {
        fGetFileSystem()->fFreeBytes(res);
        res->loaded = false;
    } else if (res->kind == KC_RESOURCE::XML) {
        // Only documents every reader gave back get here; the next fLoadXml parses the file again.
        delete static_cast<pugi::xml_document*>(res->content);
        res->content = nullptr;
        res->kind = KC_RESOURCE::NOTHING;
        res->subscribers = 0;
        res->loaded = false;
    }
}

// Does its own quiet lookup, without logging or changing lastFound. A record already loaded is
// judged from what it holds, and then root is not checked; otherwise the file is read into a
// temporary copy.
std::string KC_RESOURCE_LOADER::fWhyUnusable(const std::string& name, const std::string& root) {
    const int spaces = fCountSpaces(name);
    KC_RESOURCE* res = nullptr;
    if (spaces == 0) {
        res = fLookupPlain(name);
    } else if (spaces == 1) {
        const size_t space = name.find(' ');
        if (KC_PACK* pack = fFindPack(name.substr(0, space))) {
            auto hit = pack->records.find(name.substr(space + 1));
            if (hit != pack->records.end()) res = &hit->second;
        }
    }
    if (!res) return "\"" + name + "\" is missing";
    // Builds the start of the message: "ui a.png" gives "a.png" in ui, and a main file with no
    // folder is placed in Resources/.
    const std::string where = "\"" + res->_sgResName + "\" in " + (res->location.empty() ? "Resources/" : res->location);
    // The extension runs from the last dot and is compared case-sensitively, so "a.png" must
    // decode as a picture while "a.PNG" only has to be readable.
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    const bool picture = extension == ".png" || extension == ".jpg" || extension == ".jpeg";
    // What a holder already has is judged as it was loaded.
    if (res->loaded && res->kind == KC_RESOURCE::XML)
        return res->parseStatus == pugi::status_ok ? std::string() : where + " is damaged: it does not read as XML";
    if (res->loaded && res->kind == KC_RESOURCE::TEXTURE)
        return res->content != fDefaultTexture() ? std::string() : where + " is damaged: it does not decode as a picture";
    if (res->loaded) return {};
    // Reading fills this copy, so the real record stays unloaded and gains no subscriber. The
    // copy's bytes are freed by hand before returning.
    KC_RESOURCE probe = *res;
    KC_FILE_SYSTEM* files = fGetFileSystem();
    if (files->fReadResource(&probe) != KC_FILE_SYSTEM::READ_OK)
        return where + " cannot be read: the file is damaged (or its pack's password is wrong)";
    std::string why;
    if (picture) {
        KC_VEC2I size;
        std::vector<uint32_t> pixels;
        // Decodes into plain memory without the render device, so pictures can be checked before
        // gRender exists.
        if (!fDecodeImageMemory(probe.content, static_cast<size_t>(probe.size), size, pixels))
            why = where + " is damaged: it does not decode as a picture";
    } else if (extension == ".xml" || extension == ".fnt") {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(probe.content, static_cast<size_t>(probe.size));
        // The parse result converts to true only for status_ok. The root test follows in the else
        // branch, so a document that failed to parse reports the parse error and its byte offset.
        if (!parsed)
            why = where + " is damaged: " + parsed.description() + " at byte " + std::to_string(parsed.offset);
        else if (root.empty() ? !document.document_element() : !document.child(root.c_str()))
            why = where + " is damaged: it has no " + (root.empty() ? std::string("element") : root + " element");
    }
    files->fFreeBytes(&probe);
    return why;
}

// With 3 unused records in packs and 2 in the main repository it returns 5, though only the pack
// records are passed to fRelease. The main ones stay loaded and are counted again on the next
// call.
int KC_RESOURCE_LOADER::fReleaseUnused() {
    int released = 0;
    bool textures = false;
    for (KC_PACK& pack : packs) {
        for (auto& [name, res] : pack.records) {
            if (!res.loaded || res.subscribers > 0) continue;
            // Noted before fRelease, which resets kind to NOTHING; asked afterwards, the test
            // would miss the textures.
            textures = textures || res.kind == KC_RESOURCE::TEXTURE;
            fRelease(&res);
            ++released;
        }
    }
    // Pictures that left the atlas pages leave holes there; the device packs what stays anew when
    // the holes have grown large.
    if (textures && gRender) gRender->fCompactAtlas();
    // The main repository is counted but kept: the game keeps what it changes screens over in packs.
    for (auto& [name, res] : mainRepository)
        if (res.loaded && res.subscribers <= 0) ++released;
    return released;
}

// With a and b in the source and b in the target, a moves and b stays in the source. Records moved
// into the main repository are no longer released by fReleaseUnused.
int KC_RESOURCE_LOADER::fReplacePack(const std::string& target, const std::string& source) {
    KC_PACK* from = fFindPack(source);
    if (!from) {
        fLog("Cant replace pack " + source + " does not exist");
        return -1;
    }
    KC_RESOURCE_MAP* into = &mainRepository;
    const bool toMain = target.empty();
    if (toMain) {
        fLog("Replase in main");
    } else {
        KC_PACK* to = fFindPack(target);
        if (!to) {
            fLog("Cant replace existing pack " + source + " to " + target + " does not exist");
            return -1;
        }
        into = &to->records;
    }
    // Source and target are the same pack, where each name would already be present, so nothing
    // could move.
    if (into == &from->records) return -1;
    for (auto it = from->records.begin(); it != from->records.end();) {
        if (into->count(it->first)) {
            if (toMain) fLog("Main yes " + it->first);
            ++it;
            continue;
        }
        if (toMain) fLog("Main no " + it->first);
        // The next position is taken first because extracting a record invalidates its iterator.
        // Moving the map node, not a copy, keeps the record's address, so KC_RESOURCE pointers
        // such as lastFound stay good.
        auto next = std::next(it);
        into->insert(from->records.extract(it));
        it = next;
    }
    return -1;
}

void KC_RESOURCE_LOADER::fDumpRecords(const KC_RESOURCE_MAP& records) {
    for (const auto& [name, res] : records) {
        // Documents, buffers and videos are passed over, so the log is not a full list of what is
        // loaded.
        if (!res.loaded || (res.kind != KC_RESOURCE::BYTES && res.kind != KC_RESOURCE::TEXTURE)) continue;
        fLogf("%s%s%d has %d subs", res._sgResName.c_str(),
              res.kind == KC_RESOURCE::BYTES ? " is a file sized of" : " is an image sized of", res.size,
              res.subscribers);
    }
}

void KC_RESOURCE_LOADER::fDump() {
    // Both counters are running totals of events since the start, so their difference is not the
    // number of images held now.
    fLogf("Amount of subscribed resources= %d", loadedImages);
    fLogf("Amount of unscribed resources= %d", fullUnsubscriptions);
    fLogf("Totaly using space= %d", totalSpace);
    fLog("Files:");
    fDumpRecords(mainRepository);
    for (const KC_PACK& pack : packs) {
        fLog("Pack " + pack.name);
        fDumpRecords(pack.records);
    }
}

}  // namespace KOR
