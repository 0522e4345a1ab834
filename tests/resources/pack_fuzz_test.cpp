// Damaged packs: byte mutations and truncations of a password archive are registered and read
// through the loader. Nothing may crash, every failed read must be logged, and a read that
// succeeds must give the original bytes (the archive's checksum guards them).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <random>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "tests/harness/pack_fixture.h"

namespace KOR {
namespace {

using PackFuzz = KC_SCRATCH_FOLDER;

// Each round damages a copy of one good archive, registers it under a new name and reads every
// record it lists. A round may end at registration, in a failed read or in an intact one, and the
// three counters record which of these happened.
TEST_F(PackFuzz, MutatedAndTruncatedArchivesFailCleanly) {
    KC_RENDER* savedRender = gRender;
    KC_RENDER render(fCreateRecordingBackend());
    gRender = &render;
    {
        KC_LOG_CAPTURE quiet;
        ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    }
    const std::string xml = "<consts><speed value=\"12\"/><name value=\"Amberfall\"/></consts>";
    const std::string sound(700, 's');
    const std::string png = fMakePng(6, 3, 0xFF336699);
    fWriteZip(fRes("original"), {{"consts.xml", xml}, {"pic.png", png}, {"click.ogg", sound}}, "Quill-2026!");
    const std::string archive = fReadBytes(fRes("original"));

    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round
    // number can be reproduced.
    std::mt19937 random(20261214);
    int refused = 0, failedReads = 0, goodReads = 0;
    KC_RESOURCE_LOADER loader;
    for (int round = 0; round < 300; ++round) {
        std::string damaged = archive;
        // Rounds 3, 7, 11 and so on up to 299 cut the archive short, 75 of the 300. The others
        // overwrite one to six bytes.
        if (round % 4 == 3) {
            // The remainder is at most size - 1, so at least one byte is lost, and the file may
            // end up empty.
            damaged.resize(random() % damaged.size());
        } else {
            const int flips = 1 + static_cast<int>(random() % 6);
            // Two writes may hit the same place or store the value already there, so a round can
            // leave some members intact; those reads must then give the right bytes.
            for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
        }
        // A new name each round is needed because a pack name that is already registered is
        // refused.
        const std::string name = "fuzz" + std::to_string(round);
        fWriteBytes(fRes(name), damaged);

        KC_LOG_CAPTURE cap;
        if (loader.fAddPack(name.c_str(), "Quill-2026!") != 1) {
            ++refused;
            continue;
        }
        // The pack just added is the last one. The record is held by reference, so res shows what
        // the load calls below did to it.
        for (const auto& [entry, res] : loader.packs.back().records) {
            const std::string qualified = name + " " + entry;
            // An image can fail in several ways with different messages, so its check only asks
            // that the log has grown since this point.
            const size_t logged = cap.text.size();
            if (entry == "consts.xml") {
                pugi::xml_document* doc = loader.fLoadXml(qualified);
                // A document can be returned even when parsing failed, so the value is compared
                // only after a clean parse, logged as "result= 0".
                if (doc && res.kind == KC_RESOURCE::XML && cap.fHasLine("result= 0")) {
                    EXPECT_EQ(doc->child("consts").child("speed").attribute("value").as_int(), 12) << round;
                    ++goodReads;
                } else if (!doc) {
                    EXPECT_TRUE(cap.fHasLine("Cant load content " + entry)) << round;
                    ++failedReads;
                }
            } else if (entry == "pic.png") {
                KC_TEXTURE* texture = loader.fSubscribeImage(qualified.c_str());
                // fSubscribeImage never reports failure with null here; the default texture is the
                // sign that the image could not be had.
                if (texture != render.defaultTexture) {
                    EXPECT_EQ(texture->size.x, 6) << round;
                    EXPECT_EQ(loader.fUnscribeImage(texture), 1);
                    ++goodReads;
                } else {
                    EXPECT_GT(cap.text.size(), logged) << "a failure is logged " << round;
                    ++failedReads;
                }
            } else if (entry == "click.ogg") {
                const int result = loader.fLoadByteBuffer(qualified);
                if (result == 1) {
                    EXPECT_EQ(std::string(static_cast<char*>(res.content), res.size), sound) << round;
                    ++goodReads;
                } else {
                    EXPECT_EQ(result, RESULT_LOAD_FAILED);
                    EXPECT_TRUE(cap.fHasLine("Cant load res " + qualified)) << round << cap.text;
                    ++failedReads;
                }
            } else {
                // A damaged name: not a member the pack was made with, and reading it must not crash.
                loader.fLoadByteBuffer(qualified);
            }
        }
        // Images given back above are freed before the next round, so textures do not pile up over
        // the 300 rounds.
        loader.fReleaseUnused();
    }
    // The mutations reached every path: refused archives, failed reads and intact reads.
    EXPECT_GT(refused, 0);
    // Without these checks the test would still pass if damage stopped reaching one of the
    // outcomes.
    EXPECT_GT(failedReads, 0);
    EXPECT_GT(goodReads, 0);
    gRender = savedRender;
}

}  // namespace
}  // namespace KOR
