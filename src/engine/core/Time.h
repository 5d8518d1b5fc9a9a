#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Frame time of the running game. The app feeds the real frame time; headless runs feed a fixed step
// and real time advances by the same step, so real-time waits are deterministic in tests.
class Time {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // The scale game time runs at while nothing holds it.
    float timeScale = 1.0f;

    // Stops game time until every holder has released it. Several pop-ups may stop the game at once
    // (an offer under an interstitial, a pause over a failed view): closing one must not restart the
    // board under another. Holding twice under one name is one hold.
    void Hold(std::string_view holder);
    void Release(std::string_view holder);
    bool IsHeld() const { return !_holders.empty(); }
    const std::set<std::string, std::less<>>& Holders() const { return _holders; }
    // The scale in effect: 0 while held, else timeScale.
    float Scale() const;

    // Starts a new frame that lasted realSeconds of real time.
    void Advance(float realSeconds);

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    double RealTime() const { return _realTime; }
    int64_t FrameCount() const { return _frameCount; }

private:
    std::set<std::string, std::less<>> _holders;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _gameTime = 0.0;
    double _realTime = 0.0;
    int64_t _frameCount = 0;
};

}  // namespace engine
