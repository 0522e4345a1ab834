// Small loaded images on shared atlas pages, over the recording backend: placement, batching,
// coordinate mapping, release, and the ways an image leaves its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "tests/render/render_fixture.h"

using namespace KOR;

namespace {

// Pixel (x, y) of image number id: every pixel differs, so a misplaced copy shows.
uint32_t fPixel(int id, int x, int y) {
    return 0xFF000000u | (static_cast<uint32_t>(id) << 16) | (static_cast<uint32_t>(x) << 8) | static_cast<uint32_t>(y);
}

// Rows of a page whose pictures reach row n: whole steps.
int fPageRows(int n) {
    return (n + KC_RENDER::ATLAS_PAGE_STEP - 1) / KC_RENDER::ATLAS_PAGE_STEP * KC_RENDER::ATLAS_PAGE_STEP;
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fSetPlatform(&platform);
        device = new KC_RECORDING_BACKEND;
        render = std::make_unique<KC_RENDER>(device);
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
    }
    void TearDown() override { fSetPlatform(previous); }

    std::vector<uint32_t> fImage(int id, int w, int h) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = fPixel(id % 256, x % 256, y % 256);
        return pixels;
    }
    KC_TEXTURE* fLoad(int id, int w, int h) {
        std::vector<unsigned char> png = fImageBytes(w, h, fImage(id, w, h));
        return render->fLoadTextureFromMemory(png.data(), png.size());
    }
    // Pixel (x, y) of the device texture at handle; x and y may reach into an image's border.
    uint32_t fDeviceTexel(uint32_t handle, int x, int y) {
        const KC_RECORDING_BACKEND::TEXTURE& memory = device->textureMemory.at(handle);
        return memory.pixels[static_cast<size_t>(y) * memory.width + x];
    }
    uint32_t fTexel(const KC_TEXTURE* texture, int x, int y) {
        return fDeviceTexel(texture->handle, texture->origin.x + x, texture->origin.y + y);
    }
    void fSprite(float x, KC_TEXTURE* texture, float uvScale = 1.0f) {
        KC_TRANSFORM node;
        node.fSetPosition(x, 0, 0);
        render->fSetObjectMatrix(node);
        TEST_QUAD quad(16, 16);
        for (KC_VERTEX& v : quad.vertices) v.u *= uvScale, v.v *= uvScale;
        render->fDraw(quad.vertices, texture, KC_STATE::SPRITE, 4, TEST_QUAD::INDICES, 6);
    }

    KC_LOG_CAPTURE log;
    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previous = nullptr;
    KC_RECORDING_BACKEND* device = nullptr;  // owned by render
    std::unique_ptr<KC_RENDER> render;
};

}  // namespace

TEST_F(AtlasTest, SmallImagesShareAPageAndOneBatchWithTheirOwnRectangles) {
    KC_TEXTURE* a = fLoad(1, 5, 3);
    KC_TEXTURE* b = fLoad(2, 4, 6);
    ASSERT_NE(a, render->defaultTexture);
    ASSERT_NE(b, render->defaultTexture);
    ASSERT_NE(a->page, 0u);
    EXPECT_EQ(a->page, b->page);
    EXPECT_EQ(a->handle, a->page) << "drawn through the page";
    EXPECT_EQ(a->size, KC_VEC2I(5, 3));
    EXPECT_EQ(b->size, KC_VEC2I(4, 6));
    EXPECT_EQ(render->atlasPages.size(), 1u);
    EXPECT_EQ(device->textureMemory.at(a->page).width, KC_RENDER::ATLAS_PAGE_SIDE);
    EXPECT_EQ(device->textureMemory.at(a->page).height, KC_RENDER::ATLAS_PAGE_STEP) << "as tall as its images need";

    // Each image sits whole in its rectangle, framed by copies of its edge pixels.
    for (const auto& [texture, id] : {std::pair{a, 1}, std::pair{b, 2}}) {
        const int w = texture->size.x, h = texture->size.y;
        for (int y = -2; y < h + 2; ++y)
            for (int x = -2; x < w + 2; ++x)
                ASSERT_EQ(fTexel(texture, x, y), fPixel(id, std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)))
                    << id << " at " << x << "," << y;
    }
    // The rectangles, borders included, do not overlap.
    const bool apart = a->origin.x + a->size.x + 2 <= b->origin.x - 2 ||
                       b->origin.x + b->size.x + 2 <= a->origin.x - 2 ||
                       a->origin.y + a->size.y + 2 <= b->origin.y - 2 || b->origin.y + b->size.y + 2 <= a->origin.y - 2;
    EXPECT_TRUE(apart);

    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, a);
    fSprite(20, b);
    render->fEndFrame();
    EXPECT_EQ(render->batches, 1);
    ASSERT_EQ(device->draws.size(), 1u);
    const KC_RECORDING_BACKEND::DRAW& draw = device->draws[0];
    EXPECT_EQ(draw.texture, a->page);
    ASSERT_EQ(draw.vertices.size(), 8u);
    const float width = KC_RENDER::ATLAS_PAGE_SIDE, height = KC_RENDER::ATLAS_PAGE_STEP;
    // Corners 0 (u 0, v 0) and 2 (u 1, v 1) of each quad land on the corners of the image's rectangle.
    for (const auto& [texture, first] : {std::pair{a, 0}, std::pair{b, 4}}) {
        EXPECT_FLOAT_EQ(draw.vertices[first].u, texture->origin.x / width);
        EXPECT_FLOAT_EQ(draw.vertices[first].v, texture->origin.y / height);
        EXPECT_FLOAT_EQ(draw.vertices[first + 2].u, (texture->origin.x + texture->size.x) / width);
        EXPECT_FLOAT_EQ(draw.vertices[first + 2].v, (texture->origin.y + texture->size.y) / height);
    }
    // Geometry itself is untouched by the mapping.
    EXPECT_EQ(draw.vertices[6].x, 36.0f);
}

TEST_F(AtlasTest, BigImagesCreatedTexturesAndTheDefaultStayOnTheirOwn) {
    KC_TEXTURE* wide = fLoad(1, KC_RENDER::ATLAS_MAX_SIDE + 1, 4);
    KC_TEXTURE* tall = fLoad(2, 4, KC_RENDER::ATLAS_MAX_SIDE + 1);
    KC_TEXTURE* created = render->fCreateTexture(8, 8);
    KC_RENDER_TARGET* target = render->fCreateTarget(8, 8);
    for (const KC_TEXTURE* texture : {wide, tall, created, target->texture, render->defaultTexture}) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->page, 0u);
        EXPECT_EQ(device->textureMemory.at(texture->handle).width, texture->size.x);
    }
    EXPECT_EQ(fTexel(wide, 300, 2), fPixel(1, 300 % 256, 2));
    EXPECT_TRUE(render->atlasPages.empty());

    // A page image between two standalone ones still splits batches: the device texture changes.
    KC_TEXTURE* small = fLoad(3, 4, 4);
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, created);
    fSprite(20, small);
    fSprite(40, created);
    render->fEndFrame();
    EXPECT_EQ(render->batches, 3);
}

TEST_F(AtlasTest, ReleasingThePagesLastImageFreesThePageAfterItsQuadsAreDrawn) {
    KC_TEXTURE* a = fLoad(1, 4, 4);
    KC_TEXTURE* b = fLoad(2, 4, 4);
    const uint32_t page = a->page;
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, a);
    fSprite(20, b);
    render->fReleaseTexture(a);
    EXPECT_EQ(render->atlasPages.at(page).live, 1);
    EXPECT_TRUE(device->draws.empty()) << "the page stays, so the batch goes on";
    fSprite(40, b);
    render->fReleaseTexture(b);
    // The queued quads were drawn before the page went away.
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertices.size(), 12u);
    EXPECT_EQ(device->draws[0].texture, page);
    EXPECT_FALSE(device->textureMemory.count(page));
    EXPECT_TRUE(render->atlasPages.empty());
    EXPECT_EQ(render->currentTexture, nullptr);
    render->fEndFrame();

    // The next image starts a fresh page at its top-left corner.
    KC_TEXTURE* c = fLoad(3, 4, 4);
    EXPECT_EQ(c->origin, KC_VEC2I(KC_RENDER::ATLAS_BORDER, KC_RENDER::ATLAS_BORDER));
    EXPECT_EQ(render->atlasPages.size(), 1u);
}

// Pictures that screens give back and take again: the rectangle an image left is taken by the next
// image that fits it, so coming and going does not make the pages grow; an unloaded texture keeps
// its object and size, and loading into it fills that same object again.
TEST_F(AtlasTest, ImagesThatComeAndGoReuseTheirRectanglesAndObjects) {
    struct CASE {
        const char* what;
        KC_VEC2I size;       // of the image that goes and comes back
        bool sameRectangle;  // it lands where it was
    };
    for (CASE c : {CASE{"the same size", {300, 200}, true}, CASE{"a smaller image", {100, 50}, true},
                   CASE{"a large own texture", {KC_RENDER::ATLAS_MAX_SIDE + 1, 4}, false}}) {
        SCOPED_TRACE(c.what);
        render = std::make_unique<KC_RENDER>(device = new KC_RECORDING_BACKEND);
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
        KC_TEXTURE* before = fLoad(1, 300, 200);
        KC_TEXTURE* keeper = fLoad(2, 40, 40);  // keeps the page alive
        KC_TEXTURE* after = fLoad(3, 300, 200);
        const uint32_t page = before->page;
        const int height = device->textureMemory.at(page).height;
        const KC_VEC2I origin = before->origin;

        render->fUnloadTexture(before);
        EXPECT_EQ(render->atlasPages.at(page).live, 2);
        EXPECT_EQ(before->handle, 0u);
        EXPECT_EQ(before->page, 0u);
        EXPECT_EQ(before->size, KC_VEC2I(300, 200));

        for (int round = 0; round < 5; ++round) {
            std::vector<unsigned char> png = fImageBytes(c.size.x, c.size.y, fImage(9, c.size.x, c.size.y));
            KC_TEXTURE* back = render->fLoadTextureFromMemory(png.data(), png.size(), before);
            ASSERT_EQ(back, before) << "the holders' pointer";
            EXPECT_EQ(before->size, c.size);
            EXPECT_EQ(fTexel(before, c.size.x - 1, c.size.y - 1),
                      fPixel(9, (c.size.x - 1) % 256, (c.size.y - 1) % 256));
            if (c.sameRectangle) {
                EXPECT_EQ(before->page, page);
                EXPECT_EQ(before->origin, origin);
            }
            render->fUnloadTexture(before);
        }
        EXPECT_EQ(render->atlasPages.size(), 1u);
        EXPECT_EQ(device->textureMemory.at(page).height, height) << "the page did not grow";
        EXPECT_EQ(fTexel(keeper, 39, 39), fPixel(2, 39, 39)) << "the neighbours are untouched";
        EXPECT_EQ(fTexel(after, 299, 199), fPixel(3, 299 % 256, 199));
        const size_t textures = render->textures.size();
        render->fReleaseTexture(before);
        EXPECT_EQ(render->textures.size(), textures - 1) << "an emptied texture is still released whole";
    }
}

// The rest of a larger free rectangle stays free: two images fit where one big one was.
TEST_F(AtlasTest, ARectangleTakenInPartLeavesTheRestFree) {
    KC_TEXTURE* big = fLoad(1, 396, 196);  // a 400 x 200 cell
    KC_TEXTURE* keeper = fLoad(2, 40, 40);
    const uint32_t page = big->page;
    const KC_VEC2I origin = big->origin;
    render->fReleaseTexture(big);
    KC_TEXTURE* left = fLoad(3, 196, 196);
    KC_TEXTURE* right = fLoad(4, 196, 96);
    KC_TEXTURE* below = fLoad(5, 196, 96);
    for (KC_TEXTURE* texture : {left, right, below}) EXPECT_EQ(texture->page, page);
    EXPECT_EQ(left->origin, origin);
    EXPECT_EQ(right->origin, KC_VEC2I(origin.x + 200, origin.y));
    EXPECT_EQ(below->origin, KC_VEC2I(origin.x + 200, origin.y + 100));
    EXPECT_EQ(fTexel(left, 195, 195), fPixel(3, 195, 195));
    EXPECT_EQ(fTexel(right, 195, 95), fPixel(4, 195, 95));
    EXPECT_EQ(fTexel(below, 0, 0), fPixel(5, 0, 0));
    EXPECT_EQ(fTexel(keeper, 0, 0), fPixel(2, 0, 0));
}

// Pages left mostly empty by pictures that went are packed anew: the images that stay keep their
// texture objects, pixels and borders, on fewer and shorter pages; a page with little to gain, or a
// frame in progress, is left alone.
TEST_F(AtlasTest, MostlyEmptyPagesArePackedAnewKeepingTheImagesThatStay) {
    const int side = 500;  // cells of 504: four to a shelf, four shelves to a page
    std::vector<KC_TEXTURE*> images;
    for (int i = 0; i < 20; ++i) images.push_back(fLoad(i + 1, side, side - i));
    ASSERT_EQ(render->atlasPages.size(), 2u);
    EXPECT_FALSE(render->fCompactAtlas()) << "full pages have nothing to gain";

    // Keep one image of each page and a small one; the rest go.
    std::vector<std::pair<KC_TEXTURE*, int>> kept = {{images[5], 6}, {images[18], 19}};
    for (int i = 0; i < 20; ++i)
        if (i != 5 && i != 18) render->fReleaseTexture(images[i]);
    kept.push_back({fLoad(40, 30, 20), 40});
    const KC_VEC2I sizes[] = {images[5]->size, images[18]->size, kept[2].first->size};

    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_FALSE(render->fCompactAtlas()) << "not while a frame is drawn";
    fSprite(0, images[5]);
    render->fEndFrame();

    ASSERT_TRUE(render->fCompactAtlas());
    ASSERT_EQ(render->atlasPages.size(), 1u);
    const uint32_t page = render->atlasPages.begin()->first;
    EXPECT_EQ(render->atlasPages.at(page).live, 3);
    EXPECT_EQ(device->textureMemory.at(page).height, fPageRows(504)) << "one shelf of 504 rows";
    for (size_t k = 0; k < kept.size(); ++k) {
        const auto& [texture, id] = kept[k];
        EXPECT_EQ(texture->page, page);
        EXPECT_EQ(texture->handle, page);
        EXPECT_EQ(texture->size, sizes[k]);
        const int w = texture->size.x, h = texture->size.y;
        for (const KC_VEC2I& at : {KC_VEC2I(-2, -2), KC_VEC2I(0, 0), KC_VEC2I(w - 1, h - 1), KC_VEC2I(w + 1, h / 2)})
            EXPECT_EQ(fTexel(texture, at.x, at.y),
                      fPixel(id, std::clamp(at.x, 0, w - 1) % 256, std::clamp(at.y, 0, h - 1) % 256))
                << id << " at " << at.x << "," << at.y;
        EXPECT_FLOAT_EQ(texture->v0, static_cast<float>(texture->origin.y) / fPageRows(504));
    }
    EXPECT_EQ(device->textureMemory.size(), 2u) << "the new page and the default texture; the old pages went";

    // The packed page takes new images as any page does, and the next frame is drawn again.
    KC_TEXTURE* next = fLoad(41, 8, 8);
    EXPECT_EQ(next->page, page);
    const size_t drawn = device->draws.size();
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, images[5]);
    render->fEndFrame();
    ASSERT_EQ(device->draws.size(), drawn + 1) << "the same quads, but the page under them moved";
    EXPECT_EQ(device->draws.back().texture, page);
}

// Moving the pictures is worth it only when the pages come out ATLAS_COMPACT_GAIN rows shorter.
TEST_F(AtlasTest, PagesArePackedAnewOnlyWhenThatMakesThemShorter) {
    // Cells of 504 x 104: four to a shelf, two shelves.
    std::vector<KC_TEXTURE*> images;
    for (int i = 0; i < 8; ++i) images.push_back(fLoad(i + 1, 500, 100));
    const uint32_t page = images[0]->page;
    ASSERT_EQ(render->atlasPages.at(page).height, fPageRows(2 * 104));
    for (int i = 5; i < 8; ++i) render->fReleaseTexture(images[static_cast<size_t>(i)]);
    EXPECT_FALSE(render->fCompactAtlas()) << "one image on the second shelf: the pages would be as tall";
    EXPECT_EQ(render->atlasPages.begin()->first, page);

    render->fReleaseTexture(images[4]);
    ASSERT_GE(fPageRows(2 * 104) - fPageRows(104), KC_RENDER::ATLAS_COMPACT_GAIN);
    ASSERT_TRUE(render->fCompactAtlas()) << "the second shelf is empty";
    ASSERT_EQ(render->atlasPages.size(), 1u);
    EXPECT_EQ(render->atlasPages.begin()->second.height, fPageRows(104));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fTexel(images[static_cast<size_t>(i)], 499, 99), fPixel(i + 1, 499 % 256, 99)) << i;
}

TEST_F(AtlasTest, AFullPageOpensAnotherAndLeftoverRoomIsStillUsed) {
    // Cells of 516 pixels: three to a shelf, three shelves to a page.
    const int side = KC_RENDER::ATLAS_MAX_SIDE;
    std::vector<unsigned char> png = fImageBytes(side, side, fImage(7, side, side));
    std::vector<KC_TEXTURE*> images;
    for (int i = 0; i < 10; ++i) images.push_back(render->fLoadTextureFromMemory(png.data(), png.size()));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(images[i]->page, images[0]->page) << i;
    EXPECT_NE(images[9]->page, images[0]->page);
    EXPECT_NE(images[9]->page, 0u);
    EXPECT_EQ(render->atlasPages.size(), 2u);
    EXPECT_EQ(fTexel(images[8], side - 1, side - 1), fPixel(7, 255, 255));

    // Beside the third shelf of the first page there is room for a small one.
    KC_TEXTURE* small = fLoad(1, 100, 100);
    EXPECT_EQ(small->page, images[0]->page);
    EXPECT_EQ(fTexel(small, 99, 99), fPixel(1, 99, 99));
    for (KC_TEXTURE* image : images) render->fReleaseTexture(image);
    EXPECT_EQ(render->atlasPages.size(), 1u) << "the first page still holds the small one";
}

TEST_F(AtlasTest, APageGrowsAsItsShelvesFillAndItsImagesKeepTheirPixelsAndPlaces) {
    // Cells of 304 pixels (300 and the border): six to a shelf of the 2048-wide page.
    const int side = 300;
    std::vector<KC_TEXTURE*> images;
    for (int i = 0; i < 6; ++i) images.push_back(fLoad(i + 1, side, side));
    const uint32_t page = images[0]->page;
    for (KC_TEXTURE* image : images) ASSERT_EQ(image->page, page);
    EXPECT_EQ(device->textureMemory.at(page).height, fPageRows(304)) << "one shelf of 304 rows";

    // A quad queued before the page grows is drawn with the coordinates it was queued with.
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, images[0]);
    const float firstV = images[0]->v0 + images[0]->sv;
    KC_TEXTURE* below = fLoad(9, side, side);  // the seventh cell starts a second shelf
    ASSERT_EQ(below->page, page);
    EXPECT_EQ(below->origin.y, side + 2 * KC_RENDER::ATLAS_BORDER + KC_RENDER::ATLAS_BORDER);
    EXPECT_EQ(device->textureMemory.at(page).height, fPageRows(2 * 304));
    EXPECT_EQ(render->atlasPages.at(page).height, fPageRows(2 * 304));
    ASSERT_EQ(device->draws.size(), 1u) << "the queued quad went out before the page changed";
    EXPECT_FLOAT_EQ(device->draws[0].vertices[2].v, firstV);

    // Every image keeps its pixels where it was and is mapped onto the taller page.
    const float rows = static_cast<float>(fPageRows(2 * 304));
    for (int i = 0; i < 6; ++i) {
        KC_TEXTURE* image = images[static_cast<size_t>(i)];
        EXPECT_EQ(fTexel(image, 0, 0), fPixel(i + 1, 0, 0)) << i;
        EXPECT_EQ(fTexel(image, side - 1, side - 1), fPixel(i + 1, (side - 1) % 256, (side - 1) % 256)) << i;
        EXPECT_FLOAT_EQ(image->v0, image->origin.y / rows) << i;
        EXPECT_FLOAT_EQ(image->sv, side / rows) << i;
    }
    EXPECT_EQ(fTexel(below, side - 1, side - 1), fPixel(9, (side - 1) % 256, (side - 1) % 256));
    fSprite(20, images[1]);
    render->fEndFrame();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_FLOAT_EQ(device->draws[1].vertices[2].v, (images[1]->origin.y + side) / rows);
}

// Short pictures settle beside and under a tall one instead of opening rows below it: the page stays
// as tall as the tall picture.
TEST_F(AtlasTest, ShortPicturesFillTheRoomBesideATallOne) {
    // Cells of 504 x 504 and 504 x 104: the tall one and three short ones fill the width.
    KC_TEXTURE* tall = fLoad(1, 500, 500);
    std::vector<KC_TEXTURE*> shorts;
    for (int i = 0; i < 5; ++i) shorts.push_back(fLoad(i + 2, 500, 100));
    const uint32_t page = tall->page;
    const int b = KC_RENDER::ATLAS_BORDER;
    const KC_VEC2I expected[] = {{504, 0}, {1008, 0}, {1512, 0}, {504, 104}, {1008, 104}};
    for (size_t i = 0; i < shorts.size(); ++i) {
        ASSERT_EQ(shorts[i]->page, page) << i;
        EXPECT_EQ(shorts[i]->origin, KC_VEC2I(expected[i].x + b, expected[i].y + b)) << i;
        EXPECT_EQ(fTexel(shorts[i], 499, 99), fPixel(static_cast<int>(i) + 2, 499 % 256, 99)) << i;
    }
    EXPECT_EQ(render->atlasPages.at(page).height, fPageRows(504));
    EXPECT_EQ(fTexel(tall, 499, 499), fPixel(1, 499 % 256, 499 % 256));
}

TEST_F(AtlasTest, ImagesLeaveTheirPageWhenAPageCannotServeThem) {
    KC_TEXTURE* tiled = fLoad(1, 4, 4);
    KC_TEXTURE* sprite = fLoad(2, 4, 4);
    KC_TEXTURE* locked = fLoad(3, 4, 4);
    KC_TEXTURE* stays = fLoad(4, 4, 4);
    const uint32_t page = stays->page;
    ASSERT_EQ(render->fBeginFrame(), 1);

    // Repeating across a quad (coordinates past 1) needs a texture of its own.
    fSprite(0, tiled, 3.0f);
    EXPECT_EQ(tiled->page, 0u);
    EXPECT_NE(tiled->handle, page);
    EXPECT_EQ(device->textureMemory.at(tiled->handle).width, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(fTexel(tiled, x, y), fPixel(1, x, y));
    // Point sprites spread the whole texture over each point.
    KC_POINT point;
    render->fDrawPoints(&point, sprite, KC_STATE::SPRITE | KC_STATE::POINT_SPRITES);
    EXPECT_EQ(sprite->page, 0u);
    ASSERT_EQ(device->pointDraws.size(), 1u);
    EXPECT_EQ(device->pointDraws[0].texture, sprite->handle);
    // Locking hands out the whole image.
    uint32_t* pixels = render->fTextureLock(locked);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(locked->page, 0u);
    EXPECT_EQ(pixels[15], fPixel(3, 3, 3));
    pixels[0] = 0xFF123456;
    EXPECT_TRUE(render->fTextureUnlock(locked));
    EXPECT_EQ(fTexel(locked, 0, 0), 0xFF123456u);
    EXPECT_EQ(render->atlasPages.at(page).live, 1);

    // Tiny rounding past the edges stays on the page: the border repeats the edge.
    fSprite(40, stays, 1.0f + 1e-5f);
    EXPECT_EQ(stays->page, page);
    render->fEndFrame();
    ASSERT_FALSE(device->draws.empty());
    EXPECT_FLOAT_EQ(device->draws[0].vertices[2].u, 3.0f) << "a standalone texture keeps its coordinates";
}

TEST_F(AtlasTest, UploadRewritesTheRectangleAndPagesSurviveAReset) {
    KC_TEXTURE* a = fLoad(1, 2, 2);
    KC_TEXTURE* b = fLoad(2, 2, 2);
    const uint32_t fill[4] = {1, 2, 3, 4};
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, a);
    EXPECT_TRUE(render->fTextureUpload(a, fill));
    EXPECT_EQ(device->draws.size(), 1u) << "the queued quad was drawn before its pixels changed";
    EXPECT_EQ(a->page, b->page);
    EXPECT_EQ(fTexel(a, 1, 1), 4u);
    EXPECT_EQ(fTexel(a, 3, 3), 4u) << "the border follows";
    EXPECT_EQ(fTexel(b, 0, 0), fPixel(2, 0, 0)) << "the neighbour is untouched";
    render->fEndFrame();

    render->ResetDevice();
    ASSERT_TRUE(device->textureMemory.count(a->page));
    EXPECT_EQ(fTexel(a, 0, 0), 1u);
    ASSERT_EQ(render->fBeginFrame(), 1);
    device->fClearRecord();
    fSprite(0, a);
    fSprite(20, b);
    render->fEndFrame();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, a->page);
}

TEST_F(AtlasTest, AnotherDevicesPageImageIsNeitherLockedNorWritten) {
    KC_RENDER other(new KC_RECORDING_BACKEND);
    ASSERT_EQ(other.fInit(nullptr, 0.1f, 0.0f), 1);
    std::vector<unsigned char> png = fImageBytes(2, 2, fImage(1, 2, 2));
    KC_TEXTURE* foreign = other.fLoadTextureFromMemory(png.data(), png.size());
    ASSERT_NE(foreign->page, 0u);
    KC_TEXTURE* own = fLoad(2, 2, 2);
    ASSERT_EQ(own->page, foreign->page) << "both devices number their first page alike";

    EXPECT_EQ(render->fTextureLock(foreign), nullptr);
    EXPECT_TRUE(log.fHasLine("KC_RENDER::fTextureLock ERROR"));
    const uint32_t fill[4] = {1, 2, 3, 4};
    EXPECT_FALSE(render->fTextureUpload(foreign, fill));
    EXPECT_EQ(fDeviceTexel(own->page, 0, 0), fPixel(2, 0, 0)) << "this device's page is untouched";
    EXPECT_EQ(foreign->page, own->page);
}
