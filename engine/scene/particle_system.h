#pragma once
// KC_PARTICLE_SYSTEM, a point-sprite emitter: it spawns particles at a fixed interval from a point,
// a disc or a rectangle, moves them under a constant acceleration, fades their colour through three
// key colours over their life and draws them all with one point-sprite call of the render device.
// The emitter owns its particles; its texture comes from the render device and is not released by
// the emitter (the device owns it).
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/render/texture.h"

namespace KOR {

// One particle. It starts with the render device's point record (position, size, colour and the
// link to the next particle), so the live list is drawn as it stands.
struct KC_PARTICLE : KC_POINT {
    float life = 1.0f;      // 1 at birth, counting down; below 0 it dies
    float lifeTime = 2.0f;  // seconds
    KC_VEC3 velocity;       // units per second
    uint32_t user[5] = {};  // copied from the template, free for derived emitters
    KC_PARTICLE* previous = nullptr;

    KC_PARTICLE* fNext() const { return static_cast<KC_PARTICLE*>(next); }
};

class KC_PARTICLE_SYSTEM {
public:
    // The texture is loaded from the file with the render device; with a template, its position,
    // size, colour, life, life time, velocity and user words are taken, else the defaults below.
    KC_PARTICLE_SYSTEM(const char* textureFile, const KC_PARTICLE* templ);
    KC_PARTICLE_SYSTEM(KC_TEXTURE* texture, const KC_PARTICLE* templ);
    virtual ~KC_PARTICLE_SYSTEM();
    KC_PARTICLE_SYSTEM(const KC_PARTICLE_SYSTEM&) = delete;
    KC_PARTICLE_SYSTEM& operator=(const KC_PARTICLE_SYSTEM&) = delete;

    // Per frame: ages, colours and moves the particles, spawns when due, frees the dead.
    virtual void fUpdate();
    // Called for every new particle before it joins the live list.
    virtual void fOnSpawn(KC_PARTICLE* particle) {}

    // Turns emitting on and spawns one particle at once (below the maximum).
    void fStart();
    // With emitting on, spawns count particles at once from the point (x, y) / from the spawn area.
    void fBurst(int count, float x, float y);
    void fBurstHere(int count);
    // Draws every live particle in one point-sprite call.
    void fDraw();
    // Logs the live list with each particle's neighbours and life.
    void fDump() const;

    int count = 0;
    int maximum = 8096;                        // no spawning at or above it
    KC_VEC3 acceleration{0.0f, 140.0f, 0.0f};  // per second, downward on screen
    KC_VEC3 direction{0.0f, 150.0f, 0.0f};     // emission velocity before the spread
    float spread = 0.0f;                       // full angle of the emission cone, radians
    KC_COLOR startColor{0xFFFFFFFFu}, middleColor{0xFF00FF00u}, endColor{0x88FFF700u};  // at life 1, 0.5, 0
    uint32_t state;  // alpha blending, point filter, textured point sprites
    KC_PARTICLE templ;
    KC_PARTICLE* live = nullptr;
    KC_PARTICLE* dead = nullptr;
    bool emitting = false;
    float sinceSpawn = 1.0f;
    float interval = 1.0f;  // seconds between spawns
    KC_TEXTURE* texture = nullptr;
    // Spawn area: a disc of radius around the origin while areaRight is 0, else the rectangle from
    // the origin to (areaRight, areaBottom).
    float originX = 0.0f, originY = 0.0f;
    float areaRight = 0.0f, areaBottom = 0.0f;
    float radius = 0.0f;

private:
    void fInitTemplate(const KC_PARTICLE* from);
    void fSpawn();
    static void fFreeList(KC_PARTICLE*& list);
};

}  // namespace KOR
