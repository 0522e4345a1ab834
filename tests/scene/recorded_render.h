#pragma once
// A render device on the recording backend for the scene suites: quads drawn between fBegin and
// fQuads come back as the four corners the device was given, already in screen coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/math/vertex.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"

namespace KOR {

class KC_RECORDED_RENDER : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gRender;
        recording = new KC_RECORDING_BACKEND;  // owned by the render device
        render = new KC_RENDER(recording);
        gRender = render;
        KC_LOG_CAPTURE quiet;
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(render->fBeginFrame(), 1);
    }
    void TearDown() override {
        delete render;
        gRender = saved;
    }
    KC_RECORDING_BACKEND& fBackend() { return *recording; }
    // Flushes and returns every quad drawn since the last call, four vertices each.
    std::vector<std::vector<KC_VERTEX>> fQuads() {
        render->fFlush();
        std::vector<std::vector<KC_VERTEX>> quads;
        for (const auto& draw : fBackend().draws)
            for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4)
                quads.emplace_back(draw.vertices.begin() + static_cast<long>(i),
                                   draw.vertices.begin() + static_cast<long>(i) + 4);
        fBackend().draws.clear();
        return quads;
    }
    // A blank texture of the given size owned by the device.
    KC_TEXTURE* fTexture(int width, int height) { return render->fCreateTexture(width, height); }

    KC_RENDER* saved = nullptr;
    KC_RENDER* render = nullptr;
    KC_RECORDING_BACKEND* recording = nullptr;
};

}  // namespace KOR
