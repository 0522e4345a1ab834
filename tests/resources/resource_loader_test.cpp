// The resource loader on folder and password packs written by the tests, with the render device's
// recording backend standing in for the GPU.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "tests/harness/pack_fixture.h"

namespace KOR {
namespace {

// Gives each test a scratch folder, a renderer on the recording backend published through gRender,
// and a new resource loader, so no records, counters or textures carry over. The tests write plain
// folders and password archives, register them with fAddPack, then take and give back content by
// name or pointer. They judge the outcome from return values, the loader's public records and
// counters, and the captured log text. Packs have to be registered before a lookup can find
// anything in them.
class Loader : public KC_SCRATCH_FOLDER {
protected:
    void SetUp() override {
        KC_SCRATCH_FOLDER::SetUp();
        savedRender = gRender;
        render = new KC_RENDER(fCreateRecordingBackend());
        gRender = render;
        KC_LOG_CAPTURE quiet;
        // If this assertion fails, SetUp returns at once with loader still null. GoogleTest then
        // skips the test body but still runs TearDown, where deleting a null loader does nothing.
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
        loader = new KC_RESOURCE_LOADER();
    }
    // Undoes SetUp in reverse. The loader goes first, while the renderer that made its textures is
    // alive and gRender still points to it; the earlier gRender value comes back only after that,
    // and the scratch folder goes last.
    void TearDown() override {
        delete loader;
        delete render;
        gRender = savedRender;
        KC_SCRATCH_FOLDER::TearDown();
    }
    // fSubscribeImage answers a failure with this texture instead of null, so comparing against it
    // is how the tests tell a real image from a fallback.
    KC_TEXTURE* fDefault() const { return render->defaultTexture; }

    KC_RENDER* savedRender = nullptr;
    KC_RENDER* render = nullptr;
    KC_RESOURCE_LOADER* loader = nullptr;
};

TEST_F(Loader, PlainNamesSearchMainThenPacksInOrderQualifiedNamesOnePack) {
    fWriteBytes(fRes("a.png"), "main");
    fWriteBytes(fRes("data/a.png"), "data");
    fWriteBytes(fRes("data/b.png"), "data");
    fWriteBytes(fRes("more/b.png"), "more");
    // The empty name registers the main repository, whose records have an empty location. The
    // order of the next two calls matters: b.png is in both data and more, and the plain name must
    // give the copy in data because that pack was added first.
    ASSERT_EQ(loader->fAddPack("", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("more", nullptr), 1);

    struct CASE {
        const char* name;
        const char* location;
    };
    // a.png is in main and in data: the plain name gives main's copy, while the pack name before
    // the space reaches the one in data. In the same way "more b.png" gets past the b.png that
    // data would supply first.
    for (CASE c : {CASE{"a.png", ""}, CASE{"data a.png", "data"}, CASE{"b.png", "data"}, CASE{"more b.png", "more"}}) {
        KC_LOG_CAPTURE cap;
        KC_RESOURCE* res = loader->fFindResource(c.name);
        ASSERT_NE(res, nullptr) << c.name;
        EXPECT_EQ(res->location, c.location) << c.name;
        EXPECT_EQ(loader->lastFound, res);
        EXPECT_TRUE(cap.text.empty()) << cap.text;
    }

    struct MISS {
        const char* name;
        const char* line;
    };
    // A qualified name does not fall back to other places: "more a.png" misses although main and
    // data both have an a.png. Three words are refused as a name outright. A null line means only
    // the general "Resource error" is expected for that case.
    for (MISS m : {MISS{"c.png", "No resource c.png"}, MISS{"none a.png", "No pack named none!"},
                   MISS{"more a.png", nullptr}, MISS{"a b c", "WTF resource name a b c"}}) {
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(loader->fFindResource(m.name), nullptr) << m.name;
        // A miss also clears lastFound, so the record left there by the previous successful lookup
        // is not mistaken for the result of this one.
        EXPECT_EQ(loader->lastFound, nullptr);
        if (m.line) { EXPECT_TRUE(cap.fHasLine(m.line)) << cap.text; }
        EXPECT_TRUE(cap.fHasLine("Resource error")) << m.name;
    }
}

TEST_F(Loader, RegistersFoldersArchivesAndRefusesWhatListsNothing) {
    fWriteBytes(fRes("data/one.xml"), "<a/>");
    fWriteBytes(fRes("data/two.xml"), "<b/>");
    fWriteBytes(fRes("data/sub/three.xml"), "<c/>");
    // hollow has a sub-folder but no file directly inside it, so listing it finds nothing and
    // adding it must fail.
    fWriteBytes(fRes("hollow/sub/x.png"), "x");
    // The archive has three entries, and the folder entry "levels/" is one of them. That is why
    // three records are expected below, though only two of the entries are files.
    fWriteZip(fRes("XML/config"), {{"consts.xml", "<c/>"}, {"levels/", ""}, {"levels/pk1lv1.xml", "<l/>"}}, "pw");
    fWriteBytes(fRes("XML/fake"), "MZ" + std::string(100, 'x'));
    {
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(loader->fAddPack("data", nullptr), 1);
        EXPECT_TRUE(cap.fHasLine("Pack data has 2 elems. ")) << cap.text;
    }
    // This reference, like config below, is used only until the next fAddPack call. Adding a pack
    // changes packs, so fetch the reference again rather than carry it across such a call.
    const auto& data = loader->packs.at(0).records;
    EXPECT_EQ(data.size(), 2u);
    EXPECT_EQ(data.count("three.xml"), 0u) << "a sub-folder's files are not part of the pack";
    EXPECT_EQ(data.at("one.xml").location, "data");

    EXPECT_EQ(loader->fAddPack("XML/config", "pw"), 1);
    const KC_PACK& config = loader->packs.at(1);
    EXPECT_EQ(config.password, "pw");
    ASSERT_EQ(config.records.size(), 3u);
    // Each archive record carries the pack's password and location itself. An entry in an
    // archive's sub-folder is keyed by its whole path, unlike a plain folder, where files in
    // sub-folders are left out.
    EXPECT_EQ(config.records.at("levels/pk1lv1.xml")._sgPass, "pw");
    EXPECT_EQ(config.records.at("levels/pk1lv1.xml").location, "XML/config");
    // Registering a pack only lists it; no content is read into the record until something asks
    // for it.
    EXPECT_FALSE(config.records.at("consts.xml").loaded);

    {
        KC_LOG_CAPTURE cap;
        // Adding a known pack again has its own result code, distinct from the -1 of a failed add.
        // The pack count of 2 checked below shows that neither the repeat nor the failures left an
        // entry behind.
        EXPECT_EQ(loader->fAddPack("data", nullptr), RESULT_ALREADY_ADDED);
        EXPECT_TRUE(cap.fHasLine("Pack exist"));
    }
    EXPECT_EQ(loader->fAddPack(nullptr, nullptr), -1);
    EXPECT_EQ(loader->fAddPack("hollow", nullptr), -1);
    EXPECT_EQ(loader->fAddPack("XML/fake", "pw"), -1) << "wrong magic lists nothing";
    EXPECT_EQ(loader->fAddPack("missing", nullptr), -1);
    EXPECT_EQ(loader->packs.size(), 2u);
    {
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(loader->fAddPack("", nullptr), -1) << "the main repository holds only folders";
        EXPECT_TRUE(cap.fHasLine("Main repository is empty"));
    }
}

TEST_F(Loader, ImageSubscriptionsShareOneTextureUntilReleased) {
    fWriteZip(fRes("data/btns"), {{"ok.png", fMakePng(8, 4, 0xFF102030)}}, "s3cret");
    ASSERT_EQ(loader->fAddPack("data/btns", "s3cret"), 1);
    KC_TEXTURE* first = nullptr;
    {
        KC_LOG_CAPTURE cap;
        first = loader->fSubscribeImage("ok.png");
        EXPECT_TRUE(cap.fHasLine("Standart image subscibe"));
    }
    // The qualified name resolves to the same record as the plain one, so this call adds a
    // subscriber instead of decoding the picture again. That leaves loadedImages at 1 while
    // subscribers reaches 2.
    KC_TEXTURE* second = loader->fSubscribeImage("data/btns ok.png");
    ASSERT_NE(first, fDefault());
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->size.x, 8);
    EXPECT_EQ(loader->loadedImages, 1);
    // fFindByContent goes from a content pointer back to its record. The record pointer is kept
    // because the later checks look at it after its content has become null.
    KC_RESOURCE* res = loader->fFindByContent(first);
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->kind, KC_RESOURCE::TEXTURE);
    EXPECT_EQ(res->subscribers, 2);

    KC_LOG_CAPTURE cap;
    // The count goes from 2 to 1 here, so the bulk release must free nothing. The second call
    // takes it to 0, and only that one logs "Fully unscribe" and raises fullUnsubscriptions.
    EXPECT_EQ(loader->fUnscribeImage(first), 1);
    EXPECT_EQ(loader->fReleaseUnused(), 0) << "still subscribed";
    EXPECT_EQ(loader->fUnscribeImage(first), 1);
    EXPECT_EQ(cap.fCountLine("Fully unscribe ok.png"), 1);
    EXPECT_EQ(loader->fullUnsubscriptions, 1);
    EXPECT_TRUE(res->loaded) << "unsubscribing keeps the texture until the bulk release";

    EXPECT_EQ(loader->fReleaseUnused(), 1);
    EXPECT_TRUE(cap.fHasLine("release tex"));
    EXPECT_FALSE(res->loaded);
    EXPECT_EQ(res->content, nullptr);
    EXPECT_EQ(res->subscribers, 0);
    EXPECT_EQ(loader->fReleaseUnused(), 0) << "a released record is not released again";
    EXPECT_EQ(cap.fCountLine("release tex"), 1);

    // It loads again on the next demand.
    KC_TEXTURE* again = loader->fSubscribeImage("ok.png");
    EXPECT_NE(again, fDefault());
    // loadedImages counts loads over the loader's life and does not drop on release: one load
    // before the release and one after make 2. The subscriber count starts afresh at 1.
    EXPECT_EQ(loader->loadedImages, 2);
    EXPECT_EQ(res->subscribers, 1);
}

// Holders that gave an image back keep its texture pointer: taking the image again by that pointer
// loads it back into the same object, with its pixels, and counts the subscription.
TEST_F(Loader, ReleasedImageComesBackIntoTheSameTexture) {
    fWriteZip(fRes("data/btns"), {{"ok.png", fMakePng(8, 4, 0xFF102030)}, {"big.png", fMakePng(600, 4, 0xFF405060)}},
              "s3cret");
    ASSERT_EQ(loader->fAddPack("data/btns", "s3cret"), 1);
    // A small image lives on an atlas page, a large one in a texture of its own: both come back.
    for (const char* name : {"ok.png", "big.png"}) {
        SCOPED_TRACE(name);
        KC_TEXTURE* texture = loader->fSubscribeImage(name);
        ASSERT_NE(texture, fDefault());
        // The size is copied by value because the texture object is emptied by the release below,
        // and the check needs the value from before it.
        const KC_VEC2I size = texture->size;
        KC_RESOURCE* res = loader->fFindByContent(texture);
        ASSERT_NE(res, nullptr);
        ASSERT_EQ(loader->fUnscribeImage(texture), 1);
        ASSERT_EQ(loader->fReleaseUnused(), 1);
        EXPECT_FALSE(res->loaded);
        EXPECT_EQ(texture->handle, 0u) << "the device memory went back";
        EXPECT_EQ(texture->size.x, size.x) << "the emptied object keeps its size for the sprites on it";

        // The caller hands in only the old pointer. The loader must recognise it as the image it
        // released, refill that same object and count one subscriber, so sprites that kept the
        // pointer need no update.
        EXPECT_EQ(loader->fResubscribeImage(texture), 1);
        EXPECT_TRUE(res->loaded);
        EXPECT_EQ(res->content, texture);
        EXPECT_EQ(res->subscribers, 1);
        EXPECT_NE(texture->handle, 0u);
        EXPECT_EQ(loader->fSubscribeImage(name), texture) << "a lookup by name finds the same object";
        EXPECT_EQ(res->subscribers, 2);

        // Taking it again while it is loaded only counts.
        EXPECT_EQ(loader->fResubscribeImage(texture), 1);
        EXPECT_EQ(res->subscribers, 3);
        // Reading the pixels proves that the picture itself was loaded again and not just the
        // handle. The first letter of the name picks the colour: 'o' for ok.png, otherwise the one
        // written for big.png.
        uint32_t* pixels = render->fTextureLock(texture);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels[0], name[0] == 'o' ? 0xFF102030u : 0xFF405060u) << "the pixels came back";
        render->fTextureUnlock(texture);
    }

    KC_LOG_CAPTURE cap;
    EXPECT_EQ(loader->fResubscribeImage(fDefault()), 0);
    EXPECT_TRUE(cap.text.empty()) << "the default texture is no image: " << cap.text;
    EXPECT_EQ(loader->fResubscribeImage(nullptr), 0);
    // This texture comes from the renderer and was never handed out by the loader, so it is
    // refused with a log line. The default texture above is refused silently, since holders of a
    // fallback may well pass it in.
    KC_TEXTURE* stranger = render->fCreateTexture(4, 4);
    EXPECT_EQ(loader->fResubscribeImage(stranger), 0);
    EXPECT_TRUE(cap.fHasLine("Resource error in fResubscribeImage"));
}

TEST_F(Loader, ImageFailuresGiveTheDefaultTexture) {
    fWriteBytes(fRes("data/empty.png"), "");
    fWriteZip(fRes("data/locked"), {{"a.png", fMakePng(2, 2, 0xFFFFFFFF)}}, "right");
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("data/locked", "wrong"), 1) << "listing needs no password";

    struct CASE {
        const char* name;
        // A count of 0 asserts that the line is absent. An empty list is stricter: it means that
        // nothing at all may be logged for that name.
        std::vector<std::pair<std::string, int>> lines;  // message, times
    };
    const CASE unknown[] = {
        {"nothing.png", {{"No resource nothing.png", 2}, {"Resource error", 0}}},
        {"data nothing.png", {{"slt size 2", 1}, {"in data not find data nothing.png", 1}}},
        {"nopack a.png", {}},
        {"a b c", {}},
    };
    for (const CASE& c : unknown) {
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(loader->fSubscribeImage(c.name), fDefault()) << c.name;
        for (const auto& [line, times] : c.lines) EXPECT_EQ(cap.fCountLine(line), times) << c.name << cap.text;
        if (c.lines.empty()) { EXPECT_TRUE(cap.text.empty()) << c.name << cap.text; }
    }
    EXPECT_EQ(loader->fSubscribeImage(nullptr), fDefault());
    // Names that cannot be resolved leave the counters alone; only a record whose bytes were read
    // can change loadedImages, as the two blocks below show.
    EXPECT_EQ(loader->loadedImages, 0);
    EXPECT_EQ(loader->fullUnsubscriptions, 0);

    {
        // A wrong password: the read fails, nothing is held or counted.
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(loader->fSubscribeImage("a.png"), fDefault());
        EXPECT_TRUE(cap.fHasLine("Load image function error")) << cap.text;
        const KC_RESOURCE* res = loader->fFindResource("a.png");
        EXPECT_FALSE(res->loaded);
        EXPECT_EQ(res->subscribers, 0);
        EXPECT_EQ(loader->loadedImages, 0);
    }
    {
        // A zero-byte picture reads but does not decode: the record holds the default texture.
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(loader->fSubscribeImage("empty.png"), fDefault());
        EXPECT_TRUE(cap.fHasLine("Texture load from memory failed")) << cap.text;
        // A picture that reads but fails to decode still counts as a load, unlike the wrong
        // password above, where the read itself failed and the counter stayed at 0.
        EXPECT_EQ(loader->loadedImages, 1);
    }
    {
        KC_LOG_CAPTURE cap;
        int dummy = 0;
        // The address of an int stands for a texture the loader never gave out. The refusal has to
        // come from not finding that address among the records, as there is no texture behind it
        // to read. Null is refused with the same log line, hence the count of 2.
        EXPECT_EQ(loader->fUnscribeImage(reinterpret_cast<KC_TEXTURE*>(&dummy)), 0);
        EXPECT_EQ(loader->fUnscribeImage(nullptr), 0);
        EXPECT_EQ(cap.fCountLine("Resource error in fUnscribeImage"), 2);
    }
}

TEST_F(Loader, WhetherAFileCanServeIsProvedWholeAndNamedWhenNot) {
    // One damaged entry inside a pack that opens: an entry whose bytes were flipped, a document that
    // does not parse, a picture that does not decode, and a stray damaged picture shadowing a good one.
    std::string long_text = "<a>";
    // The many elements make the entry long enough for the byte changed below to fall inside its
    // packed data.
    for (int i = 0; i < 400; ++i) long_text += "<b n=\"" + std::to_string(i) + "\"/>";
    long_text += "</a>";
    const KC_ENTRIES entries = {{"flipped.xml", long_text},       {"good.xml", "<a/>"},
                                {"broken.xml", "<a><b"},          {"foreign.xml", "<b/>"},
                                {"good.png", fMakePng(4, 4, ~0u)}, {"bad.png", "\x89PNG not really"},
                                {"shadowed.png", fMakePng(2, 2, ~0u)}};
    fWriteZip(fRes("XML/config"), entries, "pw");
    std::string archive = fReadBytes(fRes("XML/config"));
    // The first entry's data begins after its 30-byte header, its name and the 12-byte encryption header.
    archive[30 + std::string("flipped.xml").size() + 12 + 40] ^= 0x10;
    fWriteBytes(fRes("XML/config"), archive);
    fWriteBytes(fRes("data/shadowed.png"), "cut sh");
    // data has to be added before the archive: shadowed.png is in both, and the damaged copy in
    // data must be the one found. The check reports that copy and does not move on to the good one
    // behind it.
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("XML/config", "pw"), 1);
    struct CASE {
        const char* name;
        // The element the document must have at its top; an empty string asks for no particular
        // one, and pictures use that too.
        const char* root;
        const char* why;  // "" when the file can serve
    } cases[] = {
        {"good.xml", "a", ""},
        {"good.xml", "", ""},
        {"good.png", "", ""},
        {"XML/config good.xml", "a", ""},
        {"flipped.xml", "a", "\"flipped.xml\" in XML/config cannot be read: the file is damaged"},
        {"broken.xml", "a", "\"broken.xml\" in XML/config is damaged: "},
        {"foreign.xml", "a", "\"foreign.xml\" in XML/config is damaged: it has no a element"},
        {"bad.png", "", "\"bad.png\" in XML/config is damaged: it does not decode as a picture"},
        {"shadowed.png", "", "\"shadowed.png\" in data is damaged: it does not decode as a picture"},
        {"missing.xml", "", "\"missing.xml\" is missing"},
    };
    for (const CASE& c : cases) {
        KC_LOG_CAPTURE quiet;
        const std::string why = loader->fWhyUnusable(c.name, c.root);
        // This compares only the beginning, because the text after "is damaged: " for broken.xml
        // comes from the parser. An empty expected text matches any answer here, so the next line
        // separately requires the answer to be empty exactly when the file can serve.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
        EXPECT_EQ(why.empty(), !*c.why) << c.name << ": " << why;
    }
    EXPECT_FALSE(loader->fFindResource("good.png")->loaded) << "nothing is kept loaded";
    // The pictures the game can do without are named when they fall back to the default texture.
    KC_LOG_CAPTURE cap;
    EXPECT_EQ(loader->fSubscribeImage("bad.png"), fDefault());
    EXPECT_TRUE(cap.fHasLine("Picture bad.png in XML/config is damaged: the default texture stands in")) << cap.text;
    // Asked again after the failed subscription, the answer must still be a reason. Falling back
    // to the default texture must not make the picture pass as usable.
    EXPECT_NE(loader->fWhyUnusable("bad.png"), "") << "judged as it was loaded";
}

TEST_F(Loader, XmlDocumentsAreParsedOnceAndKeptEvenWhenMalformed) {
    fWriteBytes(fRes("data/good.xml"), "<consts><a v=\"3\"/></consts>");
    // The a element is never closed, so the parser stops with an error, yet fLoadXml still returns
    // a document.
    fWriteBytes(fRes("data/bad.xml"), "<consts><a v=\"3\"></consts>");
    fWriteZip(fRes("XML/config"), {{"gone.xml", "<x/>"}}, "pw");
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("XML/config", "pw"), 1);
    {
        KC_LOG_CAPTURE cap;
        pugi::xml_document* doc = loader->fLoadXml("good.xml");
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->child("consts").child("a").attribute("v").as_int(), 3);
        // The number is the pugixml parse status, where 0 is status_ok. The malformed file below
        // must log a result line with some other value, which takes two checks: no "result= 0",
        // but a line starting with "result= ".
        EXPECT_TRUE(cap.fHasLine("result= 0"));
        EXPECT_TRUE(cap.fHasLine("Xml document loading ok!"));
        // The other spelling of the name leads to the same record, so the same document comes back
        // and the reader is counted: two calls, two subscribers.
        EXPECT_EQ(loader->fLoadXml("data good.xml"), doc);
        EXPECT_TRUE(cap.fHasLine("OK"));
        EXPECT_EQ(loader->fFindByContent(doc)->subscribers, 2);
    }
    {
        KC_LOG_CAPTURE cap;
        pugi::xml_document* doc = loader->fLoadXml("bad.xml");
        ASSERT_NE(doc, nullptr);
        EXPECT_FALSE(cap.fHasLine("result= 0"));
        EXPECT_NE(cap.text.find("\nresult= "), std::string::npos);
    }
    {
        KC_LOG_CAPTURE cap;
        // This name is in no pack, so the lookup itself fails. With gone.xml below the record is
        // found but its bytes cannot be read, which logs a different line and puts the name in
        // gLastError.
        EXPECT_EQ(loader->fLoadXml("missing.xml"), nullptr);
        EXPECT_TRUE(cap.fHasLine("Resource errorResource not found missing.xml")) << cap.text;
    }
    {
        // The archive was rewritten after registration and lost the entry.
        fWriteZip(fRes("XML/config"), {{"other.xml", "<x/>"}}, "pw");
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(loader->fLoadXml("gone.xml"), nullptr);
        EXPECT_TRUE(cap.fHasLine("Cant load content gone.xml"));
        EXPECT_EQ(gLastError, "gone.xml");
    }
}

// A document every reader gave back leaves memory at the next release and is parsed again when
// asked for; one that somebody still holds stays the same document.
TEST_F(Loader, XmlDocumentsGivenBackByEveryReaderAreFreedAndReadAgain) {
    fWriteBytes(fRes("data/font.fnt"), "<font><info size=\"20\"/></font>");
    fWriteBytes(fRes("data/strings.xml"), "<table/>");
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    KC_LOG_CAPTURE cap;
    pugi::xml_document* font = loader->fLoadXml("font.fnt");
    pugi::xml_document* strings = loader->fLoadXml("strings.xml");
    ASSERT_TRUE(font && strings);
    ASSERT_EQ(loader->fLoadXml("font.fnt"), font) << "a second reader";
    ASSERT_EQ(loader->fLoadXml("strings.xml"), strings);

    // The records are fetched while their content still points at the documents. After the release
    // the content is null, and only these pointers can show what became of each record.
    KC_RESOURCE* fontRecord = loader->fFindByContent(font);
    KC_RESOURCE* stringsRecord = loader->fFindByContent(strings);
    // Both documents start with two readers. The font goes 2, 1, 0 and is freed by the second
    // release; the strings table only goes from 2 to 1, so that same release must leave it alone.
    EXPECT_EQ(loader->fUnscribeXml(font), 1);
    loader->fReleaseUnused();
    EXPECT_TRUE(fontRecord->loaded) << "one reader still holds it";
    EXPECT_EQ(fontRecord->content, font);
    EXPECT_EQ(loader->fUnscribeXml(font), 1);
    EXPECT_EQ(loader->fUnscribeXml(strings), 1);
    loader->fReleaseUnused();
    EXPECT_FALSE(fontRecord->loaded);
    EXPECT_EQ(fontRecord->content, nullptr);
    EXPECT_EQ(fontRecord->kind, KC_RESOURCE::NOTHING);
    EXPECT_TRUE(stringsRecord->loaded) << "the first reader of the table never gave it back";

    pugi::xml_document* again = loader->fLoadXml("font.fnt");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->child("font").child("info").attribute("size").as_int(), 20);
    EXPECT_EQ(fontRecord->subscribers, 1);
    // Two parses of the font and one of the table make 3; the repeated calls on a loaded document
    // do not log this line.
    EXPECT_EQ(cap.fCountLine("Xml document loading ok!"), 3) << "parsed twice, the table once";

    // Nothing, or what is not a document of the loader, is refused without harm.
    pugi::xml_document stranger;
    KC_LOG_CAPTURE refusal;
    EXPECT_EQ(loader->fUnscribeXml(nullptr), 0);
    EXPECT_EQ(loader->fUnscribeXml(&stranger), 0);
    // Two calls are refused but only one line is logged: null is turned away silently, unlike in
    // fUnscribeImage, and the line comes from the foreign document.
    EXPECT_EQ(refusal.fCountLine("Resource error in fUnscribeXml"), 1);
    EXPECT_EQ(fontRecord->subscribers, 1);
}

TEST_F(Loader, ByteBuffersAreHeldOnce) {
    fWriteBytes(fRes("data/click.ogg"), "OggS-bytes");
    fWriteBytes(fRes("data/doc.xml"), "<a/>");
    fWriteZip(fRes("data/audio"), {{"gone.ogg", "x"}}, "pw");
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("data/audio", "pw"), 1);

    EXPECT_EQ(loader->fLoadByteBuffer("click.ogg"), 1);
    KC_RESOURCE* res = loader->fFindResource("click.ogg");
    EXPECT_EQ(res->kind, KC_RESOURCE::BUFFER);
    // The buffer is raw bytes with the length in size, so the string is built with an explicit
    // length and does not count on a terminating zero.
    EXPECT_EQ(std::string(static_cast<char*>(res->content), res->size), "OggS-bytes");
    EXPECT_EQ(res->subscribers, 1);
    // A second load reports that the buffer is already held and adds no subscriber, unlike images
    // and documents, where each call counts. The single subscriber also keeps the buffer through
    // the bulk release.
    EXPECT_EQ(loader->fLoadByteBuffer("click.ogg"), RESULT_ALREADY_HELD);
    EXPECT_EQ(res->subscribers, 1);
    EXPECT_EQ(loader->fReleaseUnused(), 0);
    EXPECT_TRUE(res->loaded);

    struct CASE {
        const char* name;
        const char* lastError;
    };
    // The next two lines prepare failures: doc.xml becomes held as a document, and the archive is
    // rewritten after registration, so gone.ogg still has a record but no entry behind it.
    ASSERT_NE(loader->fLoadXml("doc.xml"), nullptr);
    fWriteZip(fRes("data/audio"), {{"other.ogg", "x"}}, "pw");
    for (CASE c :
         {CASE{"none.ogg", "No resource "}, CASE{"doc.xml", "KC_RESOURCE_LOADER::fLoadByteBuffer error resource"},
          CASE{"gone.ogg", "Cant load res "}}) {
        // All three failures share one result code and differ only in gLastError, so it is cleared
        // to make sure the text comes from this call.
        gLastError.clear();
        EXPECT_EQ(loader->fLoadByteBuffer(c.name), RESULT_LOAD_FAILED) << c.name;
        EXPECT_EQ(gLastError, c.lastError);
    }
}

TEST_F(Loader, ContentOfOneKindIsNeverReadOverByAnother) {
    fWriteBytes(fRes("data/pic.png"), fMakePng(2, 2, 0xFFFFFFFF));
    fWriteBytes(fRes("data/doc.xml"), "<a/>");
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    KC_TEXTURE* picture = loader->fSubscribeImage("pic.png");
    pugi::xml_document* doc = loader->fLoadXml("doc.xml");
    ASSERT_NE(doc, nullptr);
    KC_LOG_CAPTURE cap;
    // Each record holds one kind of content at a time. Asking for the other kind must fail and
    // leave the content pointer alone, because the first holder still uses it; the refused request
    // is not counted as a subscriber either.
    EXPECT_EQ(loader->fLoadXml("pic.png"), nullptr);
    EXPECT_TRUE(cap.fHasLine("Cant load content pic.png"));
    EXPECT_EQ(loader->fSubscribeImage("doc.xml"), fDefault());
    EXPECT_TRUE(cap.fHasLine("Resource doc.xml is held as another kind, not an image"));
    EXPECT_EQ(loader->fFindResource("pic.png")->content, picture);
    EXPECT_EQ(loader->fFindResource("doc.xml")->content, doc);
    EXPECT_EQ(loader->fFindByContent(doc)->subscribers, 1);
}

TEST_F(Loader, MainRepositoryIsCountedButKeptAndSurvivesARescan) {
    fWriteBytes(fRes("logo.png"), fMakePng(4, 4, 0xFFFFFFFF));
    ASSERT_EQ(loader->fAddPack("", nullptr), 1);
    KC_TEXTURE* logo = loader->fSubscribeImage("logo.png");
    ASSERT_NE(logo, fDefault());
    fWriteBytes(fRes("later.xml"), "<a/>");
    // Unlike an ordinary pack, the main repository may be added again: the call scans the folder
    // anew, adds later.xml and leaves the loaded logo.png record as it was.
    ASSERT_EQ(loader->fAddPack("", nullptr), 1);
    EXPECT_EQ(loader->fFindResource("logo.png")->content, logo) << "a rescan keeps what is loaded";
    EXPECT_NE(loader->fFindResource("later.xml"), nullptr);

    loader->fUnscribeImage(logo);
    KC_LOG_CAPTURE cap;
    // The unsubscribed logo is included in the returned count, but no release is logged and its
    // content stays, so the record can still be found by the texture pointer.
    EXPECT_EQ(loader->fReleaseUnused(), 1);
    EXPECT_FALSE(cap.fHasLine("release tex"));
    EXPECT_EQ(loader->fFindByContent(logo)->_sgResName, "logo.png");
}

TEST_F(Loader, ReplacePackMovesMissingRecords) {
    fWriteBytes(fRes("a.png"), "main");
    fWriteBytes(fRes("skin/a.png"), "skin");
    fWriteBytes(fRes("skin/b.png"), "skin");
    fWriteBytes(fRes("base/c.png"), "base");
    ASSERT_EQ(loader->fAddPack("", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("skin", nullptr), 1);
    ASSERT_EQ(loader->fAddPack("base", nullptr), 1);
    KC_RESOURCE* b = loader->fFindResource("skin b.png");

    KC_LOG_CAPTURE cap;
    // The first argument is the pack that receives records and the second the one they come from.
    // Each missing name has its own message, and the empty name means the main repository.
    EXPECT_EQ(loader->fReplacePack("", "nothing"), -1);
    EXPECT_TRUE(cap.fHasLine("Cant replace pack nothing does not exist"));
    EXPECT_EQ(loader->fReplacePack("nowhere", "skin"), -1);
    EXPECT_TRUE(cap.fHasLine("Cant replace existing pack skin to nowhere does not exist"));

    // The result is -1 for moves and refusals alike, so the outcome is judged from the log and the
    // records. main already has a.png, so that record stays in skin; it lacks b.png, so that one
    // moves over.
    EXPECT_EQ(loader->fReplacePack("", "skin"), -1);
    EXPECT_TRUE(cap.fHasLine("Replase in main"));
    EXPECT_TRUE(cap.fHasLine("Main yes a.png"));
    EXPECT_TRUE(cap.fHasLine("Main no b.png"));
    EXPECT_EQ(loader->mainRepository.count("b.png"), 1u);
    EXPECT_EQ(loader->packs[0].records.count("b.png"), 0u);
    EXPECT_EQ(loader->packs[0].records.count("a.png"), 1u);
    // Pointers to a record taken before the move must stay valid, so the record itself has to
    // change maps rather than be copied into a new one.
    EXPECT_EQ(&loader->mainRepository.at("b.png"), b) << "records keep their address";
    EXPECT_NE(loader->fSubscribeImage("b.png"), nullptr);

    // Only a.png is left in skin, and base lacks it, so it moves and skin ends up with no records.
    // skin is packs[0] and base packs[1], because the main repository is kept outside packs.
    EXPECT_EQ(loader->fReplacePack("base", "skin"), -1);
    EXPECT_EQ(loader->packs[1].records.count("a.png"), 1u);
    EXPECT_EQ(loader->packs[0].records.size(), 0u);
}

TEST_F(Loader, DumpListsCountersAndLoadedFiles) {
    fWriteBytes(fRes("data/p.png"), fMakePng(2, 2, 0xFFFFFFFF));
    ASSERT_EQ(loader->fAddPack("data", nullptr), 1);
    loader->fSubscribeImage("p.png");
    KC_LOG_CAPTURE cap;
    loader->fDump();
    EXPECT_TRUE(cap.fHasLine("Amount of subscribed resources= 1"));
    EXPECT_TRUE(cap.fHasLine("Amount of unscribed resources= 0"));
    EXPECT_TRUE(cap.fHasLine("Totaly using space= 0"));
    EXPECT_TRUE(cap.fHasLine("Files:"));
    EXPECT_TRUE(cap.fHasLine("Pack data"));
    // The size is read from the record, so the test does not depend on how many bytes the PNG
    // writer produces.
    const int size = loader->fFindResource("p.png")->size;
    EXPECT_TRUE(cap.fHasLine("p.png is an image sized of" + std::to_string(size) + " has 1 subs")) << cap.text;
}

}  // namespace
}  // namespace KOR
