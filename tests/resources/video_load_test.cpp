// The loader's video load: plain names only, one video per record shared by its subscribers, and
// the failures logged with the name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/video/video.h"
#include "tests/harness/clip_maker.h"
#include "tests/harness/pack_fixture.h"

namespace KOR {
namespace {

// The loader's calls are given no renderer, so the fixture puts its own one, built on a recording
// backend, behind the global gRender for the length of each test.
class VideoLoad : public KC_SCRATCH_FOLDER {
protected:
    void SetUp() override {
        KC_SCRATCH_FOLDER::SetUp();
        savedRender = gRender;
        gRender = &render;
        KC_LOG_CAPTURE quiet;
        ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    }
    void TearDown() override {
        // Put back while render is still alive: the member dies after TearDown, and gRender would
        // otherwise point at a dead object.
        gRender = savedRender;
        KC_SCRATCH_FOLDER::TearDown();
    }
    KC_RENDER render{fCreateRecordingBackend()};
    KC_RENDER* savedRender = nullptr;
};

TEST_F(VideoLoad, OpensOncePerRecordFromFoldersAndPasswordPacks) {
    fWriteBytes(fRes("clips/intro.ogv"), fMakeClip({0xFF336699, 0xFF996633}));
    fWriteZip(fRes("sealed"), {{"other.ogv", fMakeClip({0xFF000000})}}, "secret words");
    KC_RESOURCE_LOADER loader;
    ASSERT_EQ(loader.fAddPack("clips", nullptr), 1);
    ASSERT_EQ(loader.fAddPack("sealed", "secret words"), 1);
    KC_LOG_CAPTURE log;
    KC_VIDEO* video = loader.fLoadVideo("intro.ogv");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->fIsOpen());
    EXPECT_FALSE(video->loop);
    EXPECT_FLOAT_EQ(video->frameInterval, 1.0f / 30.0f);
    KC_RESOURCE* res = loader.fFindResource("intro.ogv");
    EXPECT_EQ(res->kind, KC_RESOURCE::VIDEO);
    EXPECT_EQ(res->size, 0);
    EXPECT_EQ(res->subscribers, 1);
    EXPECT_EQ(res->content, video);
    // The second load hands out the same object and raises the count from 1 to 2, so whatever one
    // caller sets on the video, the other sees too.
    EXPECT_EQ(loader.fLoadVideo("intro.ogv"), video);
    EXPECT_EQ(res->subscribers, 2);

    KC_VIDEO* sealed = loader.fLoadVideo("other.ogv");
    ASSERT_NE(sealed, nullptr);
    EXPECT_TRUE(sealed->fIsOpen());
    // Nobody gives videos back: releasing unused records leaves them playing.
    loader.fReleaseUnused();
    EXPECT_EQ(res->content, video);
}

TEST_F(VideoLoad, FailuresLogTheNameAndReturnNothing) {
    fWriteBytes(fRes("clips/intro.ogv"), fMakeClip({0xFF336699}));
    fWriteBytes(fRes("clips/notes.xml"), "<notes/>");
    fWriteBytes(fRes("clips/gone.ogv"), fMakeClip({0xFF336699}));
    KC_RESOURCE_LOADER loader;
    // The pack is added while gone.ogv still exists, so that file gets a record and its load fails
    // later, at the content; missing.ogv has no record and fails at the lookup.
    ASSERT_EQ(loader.fAddPack("clips", nullptr), 1);
    std::filesystem::remove(fRes("clips/gone.ogv"));  // listed, then taken away
    // Loading the document first gives this record content of another kind, which is what makes
    // the video load of notes.xml fail below.
    ASSERT_NE(loader.fLoadXml("notes.xml"), nullptr);
    struct CASE {
        const char* name;
        const char* line;
    };
    const CASE cases[] = {
        {"missing.ogv", "No resource missing.ogv"},
        {"clips intro.ogv", "No resource clips intro.ogv"},  // the qualified form is not looked up
        {"notes.xml", "Cant load content notes.xml"},        // held as a document already
        {"gone.ogv", "Cant load content gone.ogv"},
    };
    for (const CASE& c : cases) {
        // A fresh capture and an empty gLastError for each case, so that nothing left by the case
        // before can satisfy the checks.
        KC_LOG_CAPTURE log;
        gLastError.clear();
        EXPECT_EQ(loader.fLoadVideo(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.fHasLine(c.line)) << log.text;
        EXPECT_EQ(gLastError, c.name);
    }
}

}  // namespace
}  // namespace KOR
