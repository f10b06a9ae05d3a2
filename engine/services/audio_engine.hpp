#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

// The audio engine without a sound device: it keeps the state a real one would report
// (what music plays, which effects are live, volumes) and records every call so tests can
// assert on what the game asked for. Main thread only.
class AudioEngine {
public:
    enum class Op {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PlayBackgroundMusic,
        StopBackgroundMusic,
        SetBackgroundMusicVolume,
        SetEffectsVolume,
        End,
    };

    struct Call {
        Op op;
        std::string file = {};  // preload and play
        bool loop = false;      // play
        unsigned effectId = 0;  // play effect (the id returned) and stop effect
        float value = 0.0f;     // volumes
        float pitch = 1.0f;     // play effect
        float pan = 0.0f;
        float gain = 1.0f;
        bool operator==(const Call&) const = default;
    };

    static AudioEngine& instance();

    void preloadEffect(const std::string& file);
    // Returns the new effect's id (never 0).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned effectId);
    void stopAllEffects();
    bool isEffectPlaying(unsigned effectId) const;

    void playBackgroundMusic(const std::string& file, bool loop = false);
    // The loaded data is kept either way; there is none to release without a device.
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    const std::string& backgroundMusicFile() const { return musicFile_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    // A track that does not loop ends by itself; with no device the host or a test says when.
    void finishBackgroundMusic();

    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // Stops everything at application end.
    void end();

    const std::vector<Call>& calls() const { return calls_; }
    // Forgets the recorded calls and returns to the state of a fresh engine.
    void reset();

private:
    std::vector<Call> calls_;
    std::set<unsigned> playingEffects_;
    unsigned nextEffectId_ = 1;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
