/*
 * Turns each audio call into a log line and a kept Request, updating the current music or volume
 * on the way. Requests stay in call order, and fields that an action does not use hold empty, zero
 * or false.
 */
#include "engine/services/LocalAudioService.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

void LocalAudioService::Keep(Request request) {
    _requests.push_back(std::move(request));
}

void LocalAudioService::PlaySound(const std::string& clip, float pitch) {
    Log::Debug("Audio: sound '{}' at pitch {}", clip, pitch);
    // A sound leaves the current music untouched; its pitch travels in the request's value field.
    Keep({Action::PlaySound, clip, pitch, false});
}

void LocalAudioService::PlayMusic(const std::string& clip, bool loop) {
    Log::Info("Audio: music '{}'{}", clip, loop ? " looping" : "");
    _music = clip;
    Keep({Action::PlayMusic, clip, 0.0f, loop});
}

void LocalAudioService::StopMusic() {
    Log::Info("Audio: music stops");
    _music.clear();
    Keep({Action::StopMusic, {}, 0.0f, false});
}

void LocalAudioService::SetMusicVolume(float volume) {
    // Clamped before it is logged and kept, so asking for 1.5 records 1.0.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Log::Info("Audio: music volume {}", _musicVolume);
    Keep({Action::SetMusicVolume, {}, _musicVolume, false});
}

void LocalAudioService::SetSoundsVolume(float volume) {
    _soundsVolume = std::clamp(volume, 0.0f, 1.0f);
    Log::Info("Audio: sounds volume {}", _soundsVolume);
    Keep({Action::SetSoundsVolume, {}, _soundsVolume, false});
}

}  // namespace engine
