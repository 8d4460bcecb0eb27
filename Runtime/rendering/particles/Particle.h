#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The most particles one emitter holds.
constexpr uint32_t kMaxParticleCount = 16250;

// One legacy particle: twelve 32-bit words, in simulation space (world, or the emitter's frame without
// scale). Its energy is the life left in seconds; at 0 or below the animator removes it.
struct Particle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    ColorRGBA32 color;
};
static_assert(sizeof(Particle) == 48);

// An emitter's particles, allocated under the particles label; their order means nothing but the drawing
// order.
using ParticleArray = dynamic_array<Particle>;

// What an emitter's frame hands its animator (and, later, its collider and renderer): the bounds of the
// particle positions and the emitter's size, life and space settings as of its latest step.
struct ParticleFrameInfo
{
    MinMaxAABB bounds;
    float maxSize = 0.0f;
    float maxGrownSize = 0.0f;
    float maxEnergy = 0.0f;
    bool worldSpace = false;
    // Set by any step that saw emission on; cleared when the emitter is deactivated.
    bool hasEmitted = false;
    // Emission as the latest step saw it.
    bool emitting = false;
};
