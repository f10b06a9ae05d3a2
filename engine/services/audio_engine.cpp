/*
 * Stands in for a sound device by updating a small playback state and appending an entry to the
 * call log for each request. Queries read only the state and leave no entry. Everything lives in
 * plain members, which is what lets reset work by assignment.
 */
#include "engine/services/audio_engine.hpp"

#include <algorithm>

namespace engine {

AudioEngine& AudioEngine::instance() {
    static AudioEngine audio;
    return audio;
}

void AudioEngine::preloadEffect(const std::string& file) { calls_.push_back({.op = Op::PreloadEffect, .file = file}); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextEffectId_++;
    // After the highest id the unsigned counter wraps to 0, which is never handed out, so it moves
    // on to 1.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    // Without a device a one-shot effect has finished by the time anyone could ask.
    if (loop) playingEffects_.insert(id);
    calls_.push_back(
        {.op = Op::PlayEffect, .file = file, .loop = loop, .effectId = id, .pitch = pitch, .pan = pan, .gain = gain});
    return id;
}

void AudioEngine::stopEffect(unsigned effectId) {
    // Erasing an unknown or finished id changes nothing, but the request is still logged.
    playingEffects_.erase(effectId);
    calls_.push_back({.op = Op::StopEffect, .effectId = effectId});
}

void AudioEngine::stopAllEffects() {
    playingEffects_.clear();
    calls_.push_back({.op = Op::StopAllEffects});
}

bool AudioEngine::isEffectPlaying(unsigned effectId) const { return playingEffects_.count(effectId) > 0; }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    calls_.push_back({.op = Op::PlayBackgroundMusic, .file = file, .loop = loop});
}

void AudioEngine::stopBackgroundMusic(bool) {
    // The file name and loop flag stay readable after the stop.
    musicPlaying_ = false;
    calls_.push_back({.op = Op::StopBackgroundMusic});
}

bool AudioEngine::isBackgroundMusicPlaying() const { return musicPlaying_; }

void AudioEngine::finishBackgroundMusic() {
    // A looping track ignores this. Nothing is logged either way.
    if (!musicLoop_) musicPlaying_ = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is both stored and logged, so a request for 2.0 appears as 1.0.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back({.op = Op::SetBackgroundMusicVolume, .value = musicVolume_});
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back({.op = Op::SetEffectsVolume, .value = effectsVolume_});
}

void AudioEngine::end() {
    playingEffects_.clear();
    musicPlaying_ = false;
    calls_.push_back({.op = Op::End});
}

// Assigning a fresh engine restores every default, so effect ids start at 1 again.
void AudioEngine::reset() { *this = AudioEngine(); }

}  // namespace engine
