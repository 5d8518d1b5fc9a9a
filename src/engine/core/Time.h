#pragma once

#include <cstdint>

namespace engine {

// Frame time of the running game. The app feeds the real frame time; headless runs feed a fixed step
// and real time advances by the same step, so real-time waits are deterministic in tests.
class Time {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    float timeScale = 1.0f;

    // Starts a new frame that lasted realSeconds of real time.
    void Advance(float realSeconds);

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    double RealTime() const { return _realTime; }
    int64_t FrameCount() const { return _frameCount; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _gameTime = 0.0;
    double _realTime = 0.0;
    int64_t _frameCount = 0;
};

}  // namespace engine
