#pragma once

#include "engine/services/AudioService.h"

#include <string>
#include <vector>

namespace engine {

// Stands in until the audio device plays: logs and keeps every request, and the music and volumes they
// leave, so tests see what the game asked to hear.
class LocalAudioService : public AudioService {
public:
    enum class Action {
        PlaySound = 0,
        PlayMusic = 1,
        StopMusic = 2,
        SetMusicVolume = 3,
        SetSoundsVolume = 4
    };
    struct Request {
        Action action;
        std::string clip;
        float value = 0.0f;
        bool loop = false;
    };

    void PlaySound(const std::string& clip, float pitch) override;
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetSoundsVolume(float volume) override;

    const std::vector<Request>& Requests() const { return _requests; }
    // Empty when no track plays.
    const std::string& Music() const { return _music; }
    float MusicVolume() const { return _musicVolume; }
    float SoundsVolume() const { return _soundsVolume; }

private:
    void Keep(Request request);

    std::vector<Request> _requests;
    std::string _music;
    float _musicVolume = 1.0f;
    float _soundsVolume = 1.0f;
};

}  // namespace engine
