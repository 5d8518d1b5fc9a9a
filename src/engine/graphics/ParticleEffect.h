#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// Settings of a burst of particles.
struct ParticleBurstSettings {
    int count = 24;
    float lifetime = 0.6f;
    float speed = 3.0f;
    float size = 0.12f;
    float gravity = -4.0f;
    glm::vec4 startColor{1.0f, 0.95f, 0.5f, 1.0f};
    glm::vec4 endColor{1.0f, 0.6f, 0.2f, 0.0f};
};

// A one-shot burst at its object's position. Particles are a pure function of the time since Play
// and the seed, so the renderer draws them without state and a headless run costs nothing. On an
// object of a UI canvas the burst is part of the UI: it bursts from the centre of the object's rect,
// in canvas units (x right, y up; its speed, size and gravity too), drawn in the UI's order, so it
// lies over what is drawn before it and under what is drawn after.
class ParticleEffect : public Component {
public:
    explicit ParticleEffect(ParticleBurstSettings burst, uint32_t burstSeed = 1)
        : settings(burst), seed(burstSeed) {}

    ParticleBurstSettings settings;
    uint32_t seed;

    void Play();
    bool IsPlaying() const { return _playing && _elapsed < settings.lifetime; }
    float Elapsed() const { return _elapsed; }

    // Position (world), size and colour of particle i at the current moment of the burst.
    struct Particle {
        glm::vec3 position;
        float size;
        glm::vec4 color;
    };
    Particle ParticleAt(int i) const;
    // The same with the position taken from where the burst started (its object's position).
    Particle LocalParticleAt(int i) const;

protected:
    void Update() override;

private:
    bool _playing = false;
    float _elapsed = 0.0f;
};

}  // namespace engine
