#pragma once

#include <string>

namespace engine {

// Plays the game's sounds and its music track on the audio device. Clips are named by their file in
// the data folder; volumes run from 0 to 1.
class AudioService {
public:
    virtual ~AudioService() = default;

    // One sound over whatever plays; pitch 1 is the clip as recorded.
    virtual void PlaySound(const std::string& clip, float pitch) = 0;
    // Replaces the track that plays.
    virtual void PlayMusic(const std::string& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundsVolume(float volume) = 0;
};

}  // namespace engine
