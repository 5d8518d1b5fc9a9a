/*
 * Computes a burst's particles from the seed, the index and the elapsed game time, with nothing
 * stored per particle. Play restarts the clock, Update moves it on, and ParticleAt shifts the
 * local result to the object's position.
 */
#include "engine/graphics/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {
namespace {

float Hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

void ParticleEffect::Play() {
    _playing = true;
    _elapsed = 0.0f;
}

void ParticleEffect::Update() {
    if (_playing) {
        _elapsed += scene().time().DeltaTime();
    }
}

ParticleEffect::Particle ParticleEffect::ParticleAt(int i) const {
    Particle p = LocalParticleAt(i);
    p.position += transform().Position();
    return p;
}

ParticleEffect::Particle ParticleEffect::LocalParticleAt(int i) const {
    // Unsigned arithmetic wraps, so a large seed or index is fine; base, base + 1 and base + 2
    // give separate draws.
    const uint32_t base = seed * 7919u + static_cast<uint32_t>(i) * 104729u;
    const float theta = Hash01(base) * 6.2831853f;
    const float up = Hash01(base + 1) * 0.9f + 0.1f;
    const float speed = settings.speed * (0.5f + 0.5f * Hash01(base + 2));
    // Completes a unit direction: up lies between 0.1 and 1, so the root is real and the particle
    // starts upwards.
    const float r = std::sqrt(1.0f - up * up);
    const glm::vec3 velocity = glm::vec3(std::cos(theta) * r, up, std::sin(theta) * r) * speed;
    const float t = _elapsed;
    const float life = std::min(1.0f, t / settings.lifetime);
    Particle p;
    p.position = velocity * t + glm::vec3(0.0f, 0.5f * settings.gravity * t * t, 0.0f);
    p.size = settings.size * (1.0f - 0.6f * life);
    p.color = glm::mix(settings.startColor, settings.endColor, life);
    return p;
}

}  // namespace engine
