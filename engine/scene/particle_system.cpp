/*
 * Keeps a doubly linked list of live particles and steps it once per update. fSpawn copies the
 * template, picks a place and a direction, lets fOnSpawn adjust the result and links the particle
 * in at the head. fUpdate ages, recolours and moves live particles, shifts expired ones to a dead
 * list, spawns at most one more and then frees the dead. fDraw hands the live chain to the render
 * device as it stands.
 */
#include "engine/scene/particle_system.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/render.h"
#include "engine/render/render_state.h"

namespace KOR {

namespace {

float fRandomF(float a, float b) { return gRandom ? gRandom->fRangeF(a, b) : a; }
int fRandomI(int a, int b) { return gRandom ? gRandom->fRange(a, b) : a; }

}  // namespace

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(const char* textureFile, const KC_PARTICLE* from)
    : KC_PARTICLE_SYSTEM(gRender && textureFile ? gRender->fLoadTexture(textureFile) : nullptr, from) {}

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(KC_TEXTURE* texture, const KC_PARTICLE* from)
    : state(KC_STATE::ALPHA_BLEND | KC_STATE::FILTER_POINT | KC_STATE::POINT_SPRITES | KC_STATE::TEXTURED),
      texture(texture) {
    fInitTemplate(from);
}

KC_PARTICLE_SYSTEM::~KC_PARTICLE_SYSTEM() {
    fFreeList(live);
    fFreeList(dead);
}

void KC_PARTICLE_SYSTEM::fInitTemplate(const KC_PARTICLE* from) {
    if (from) {
        templ = *from;
    } else {
        templ = KC_PARTICLE();
        templ.size = texture ? static_cast<float>(texture->size.y) : 1.0f;
        templ.color = startColor.fToARGB();
        templ.velocity = direction;
    }
    templ.next = nullptr;
    templ.previous = nullptr;
}

void KC_PARTICLE_SYSTEM::fFreeList(KC_PARTICLE*& list) {
    while (list) {
        KC_PARTICLE* next = list->fNext();
        delete list;
        list = next;
    }
}

void KC_PARTICLE_SYSTEM::fSpawn() {
    if (count >= maximum) return;
    auto* particle = new KC_PARTICLE(templ);
    if (areaRight == 0.0f) {
        // The radius is uniform, not the area: spawns crowd towards the centre.
        const float r = fRandomF(0.0f, radius);
        const float a = fRandomF(0.0f, 2.0f * std::numbers::pi_v<float>);
        particle->x = originX + r * std::cos(a);
        particle->y = originY + r * std::sin(a);
    } else {
        particle->x = static_cast<float>(fRandomI(static_cast<int>(originX), static_cast<int>(areaRight)));
        particle->y = static_cast<float>(fRandomI(static_cast<int>(originY), static_cast<int>(areaBottom)));
    }
    // Turns direction about the z axis, keeping its speed. With direction (0, 150, 0) and a spread
    // of pi, a turn of pi / 2 gives (-150, 0, 0). The template's velocity is overwritten.
    const float turn = fRandomF(-spread / 2.0f, spread / 2.0f);
    const float c = std::cos(turn), s = std::sin(turn);
    particle->velocity = {direction.x * c - direction.y * s, direction.x * s + direction.y * c, direction.z};
    fOnSpawn(particle);
    particle->previous = nullptr;
    particle->next = live;
    if (live) live->previous = particle;
    live = particle;
    ++count;
}

void KC_PARTICLE_SYSTEM::fUpdate() {
    const float dt = gFrameDelta;
    for (KC_PARTICLE* p = live; p;) {
        KC_PARTICLE* next = p->fNext();
        // Tested before ageing, so a particle that drops below 0 in this update stays on the live
        // list until the next one.
        if (p->life < 0.0f) {
            // Unlink and keep it on the dead list until the end of the update.
            if (p->previous)
                p->previous->next = next;
            else
                live = next;
            if (next) next->previous = p->previous;
            p->next = dead;
            dead = p;
            --count;
        } else {
            p->life -= dt / p->lifeTime;
            // At life 0.75 the factor is 0.5, halfway from start to middle colour; at 0.25 it is
            // 0.5 again, halfway from middle to end.
            const KC_COLOR color = p->life > 0.5f ? startColor + (middleColor - startColor) * (2.0f * (1.0f - p->life))
                                                  : middleColor + (endColor - middleColor) * (1.0f - 2.0f * p->life);
            p->color = color.fToARGB();
            p->velocity = p->velocity + acceleration * dt;
            p->x += p->velocity.x * dt;
            p->y += p->velocity.y * dt;
            p->z += p->velocity.z * dt;
        }
        p = next;
    }
    sinceSpawn += dt;
    // The timer restarts from 0 and drops the excess: with frames of 0.4 s and an interval of 1 s,
    // a particle comes every 1.2 s.
    if (emitting && count < maximum && sinceSpawn >= interval) {
        fSpawn();
        sinceSpawn = 0.0f;
    }
    fFreeList(dead);
}

void KC_PARTICLE_SYSTEM::fStart() {
    emitting = true;
    fSpawn();
}

void KC_PARTICLE_SYSTEM::fBurst(int burst, float x, float y) {
    if (!emitting) return;
    // A zero areaRight selects the disc in fSpawn, and a zero radius shrinks it to the point.
    // Changes an fOnSpawn override makes to these five fields during the burst are undone.
    const float saved[5] = {originX, originY, areaRight, areaBottom, radius};
    originX = x;
    originY = y;
    areaRight = areaBottom = radius = 0.0f;
    fBurstHere(burst);
    originX = saved[0];
    originY = saved[1];
    areaRight = saved[2];
    areaBottom = saved[3];
    radius = saved[4];
}

void KC_PARTICLE_SYSTEM::fBurstHere(int burst) {
    if (!emitting) return;
    // fSpawn refuses at the maximum: with 8090 of 8096 live, a burst of 20 adds 6.
    for (int i = 0; i < burst; ++i) fSpawn();
}

void KC_PARTICLE_SYSTEM::fDraw() {
    if (gRender) gRender->fDrawPoints(live, texture, state);
}

void KC_PARTICLE_SYSTEM::fDump() const {
    fLog("==== PARTIC_DEBUG ==============");
    for (const KC_PARTICLE* p = live; p; p = p->fNext()) {
        // In an intact list, the right address on one line is the left address two lines down.
        std::ostringstream line;
        line << static_cast<const void*>(p->previous) << " <- [" << p->life << "] -> "
             << static_cast<const void*>(p->next);
        fLog(line.str());
    }
}

}  // namespace KOR
