#pragma once
// A render backend without a display: it records what the device was asked to do (draws, state
// changes, uploads) and keeps texture memory, so the queue and state logic can be tested anywhere.
// Device loss and failed resets are simulated through its public fields.
#include <map>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace KOR {

class KC_RECORDING_BACKEND : public KC_RENDER_BACKEND {
public:
    struct DRAW {
        KC_PRIMITIVE primitive;
        int primitiveCount;
        uint32_t texture;
        uint32_t target;
        std::vector<KC_VERTEX> vertices;
        std::vector<uint16_t> indices;
        bool additive = false;  // the blend it was drawn with
        bool clipped = false;   // whether a clip applied, and which
        KC_RECTI clip;
    };
    struct POINT_DRAW {
        int count, offset;
        uint32_t texture;
    };
    struct TEXTURE {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        bool locked = false;
        bool target = false;
    };

    bool fStart() override { return startable; }
    bool fHasDevice() override { return hasDevice; }
    bool fCreateDevice(std::string& missing) override;
    KC_RESET_RESULT fResetDevice(int backBufferWidth, int backBufferHeight) override;
    KC_DEVICE_STATUS fDeviceStatus() override { return status; }
    bool fCreateBuffers(int vertices, int indices, int points) override;
    void fReleaseBuffers() override { buffersExist = false; }
    uint32_t fCreateTexture(int width, int height) override;
    void fReleaseTexture(uint32_t texture) override;
    uint32_t* fLockTexture(uint32_t texture) override;
    bool fUnlockTexture(uint32_t texture) override;
    bool fUploadRect(uint32_t texture, int x, int y, int width, int height, const uint32_t* pixels) override;
    bool fResizeTexture(uint32_t texture, int height) override;
    uint32_t fCreateTarget(int width, int height) override;
    void fReleaseTarget(uint32_t target) override { fReleaseTexture(target); }
    bool fSetRenderTarget(uint32_t target) override;
    bool fBeginScene() override;
    bool fClear(uint32_t argb, float depth) override;
    void fEndScene() override { calls.push_back("end scene"); }
    void fPresent() override { ++presents; }
    bool fCanPresentRect() override { return showsRects; }
    void fSetClip(const KC_RECTI* rect) override;
    void fPresentRect(const KC_RECTI& rect) override;
    bool fSetTransforms(const KC_MATRIX& world, const KC_MATRIX& view, const KC_MATRIX& projection) override;
    void fSetBlending(bool on) override { fCall("blending", blending = on); }
    void fSetAdditive(bool on) override { fCall("additive", additive = on); }
    void fSetFilter(int value) override { fCall("filter", filter = value); }
    void fSetDepthTest(bool on) override { fCall("depth", depthTest = on); }
    void fSetPointSprites(bool on) override { fCall("point sprites", pointSprites = on); }
    void fBindTexture(uint32_t texture) override { boundTexture = texture; }
    void fDrawBatch(KC_PRIMITIVE primitive, int primitiveCount, const KC_VERTEX* vertices, int vertexCount,
                    const uint16_t* indices, int indexCount) override;
    void fDrawPoints(const KC_POINT_VERTEX* points, int count, int offset) override;
    bool fReadPixels(uint32_t target, KC_VEC2I& size, std::vector<uint32_t>& pixels) override;

    // Forgets the recorded draws and calls (not the textures or the device state).
    void fClearRecord();

    // Simulation: whether the graphics system, device creation, scenes and resets succeed.
    bool startable = true;
    bool creatable = true;
    std::string lacking;  // when set, the device never can be made: this is what the system lacks
    bool sceneBegins = true;
    KC_DEVICE_STATUS status = KC_DEVICE_STATUS::OK;
    KC_RESET_RESULT resetResult = KC_RESET_RESULT::OK;  // what the next resets report
    bool showsRects = false;                            // whether it offers partial frames

    // Record.
    std::vector<DRAW> draws;
    std::vector<POINT_DRAW> pointDraws;
    std::vector<std::string> calls;  // state changes and frame calls in order, e.g. "filter 3"
    std::map<uint32_t, TEXTURE> textureMemory;
    int creates = 0, resets = 0, presents = 0, uploads = 0, rectUploads = 0;
    std::vector<KC_RECTI> presentedRects;  // every partial frame shown, in order (a whole one is a present)
    bool clipped = false;                  // whether draws are clipped now, to clip
    KC_RECTI clip;
    bool hasDevice = false, buffersExist = false;
    KC_MATRIX world, view, projection;
    // The device state a draw sees.
    bool blending = false, additive = false, depthTest = false, pointSprites = false;
    int filter = 0;
    uint32_t boundTexture = 0, renderTarget = 0;

private:
    void fCall(const char* name, int value) { calls.push_back(std::string(name) + " " + std::to_string(value)); }
    uint32_t _nextHandle = 1;
};

// A recording backend for a KC_RENDER to own.
KC_RENDER_BACKEND* fCreateRecordingBackend();

}  // namespace KOR
