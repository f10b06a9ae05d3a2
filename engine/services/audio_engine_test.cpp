/*
 * Checks both sides of the recording audio engine: the playback state its queries report and the
 * log of calls it keeps. Each test builds its own AudioEngine instead of using instance(), so no
 * state or effect id carries over between tests.
 */
#include "engine/services/audio_engine.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Op = AudioEngine::Op;

TEST(AudioEngine, RecordsEveryCallAndTracksWhatPlays) {
    AudioEngine audio;
    audio.preloadEffect("sound/enter.mp3");
    audio.preloadEffect("sound/enter.mp3");
    unsigned click = audio.playEffect("sound/click.mp3");
    unsigned crowd = audio.playEffect("sound/crowd.wav", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(click, 0u);
    EXPECT_NE(click, crowd);
    // A one-shot effect gets an id but is never entered among the playing ones; only the looping
    // one is.
    EXPECT_FALSE(audio.isEffectPlaying(click));
    EXPECT_TRUE(audio.isEffectPlaying(crowd));
    audio.stopEffect(crowd);
    EXPECT_FALSE(audio.isEffectPlaying(crowd));

    audio.playBackgroundMusic("sound/music.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicLooping());
    audio.finishBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a track that does not loop ends";
    audio.playBackgroundMusic("sound/crowd.wav", true);
    audio.finishBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a looping track goes on";
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping the music keeps the name of the last track.
    EXPECT_EQ(audio.backgroundMusicFile(), "sound/crowd.wav");
    audio.setEffectsVolume(2.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);

    // The log must match in order and in every field, with fields not named here at their
    // defaults. The two finishBackgroundMusic calls and the queries have no entry, and the volume
    // appears as the clamped 1.0, not the 2.0 passed in.
    const std::vector<AudioEngine::Call> expected = {
        {.op = Op::PreloadEffect, .file = "sound/enter.mp3"},
        {.op = Op::PreloadEffect, .file = "sound/enter.mp3"},
        {.op = Op::PlayEffect, .file = "sound/click.mp3", .effectId = click},
        {.op = Op::PlayEffect, .file = "sound/crowd.wav", .loop = true, .effectId = crowd, .pitch = 1.5f, .pan = -0.5f, .gain = 0.25f},
        {.op = Op::StopEffect, .effectId = crowd},
        {.op = Op::PlayBackgroundMusic, .file = "sound/music.mp3"},
        {.op = Op::PlayBackgroundMusic, .file = "sound/crowd.wav", .loop = true},
        {.op = Op::StopBackgroundMusic},
        {.op = Op::SetEffectsVolume, .value = 1.0f},
    };
    EXPECT_EQ(audio.calls(), expected);
}

TEST(AudioEngine, ResetForgetsCallsAndState) {
    AudioEngine audio;
    // Effect, music and volume are all moved off their defaults first, so the checks after the
    // reset can tell whether it did anything.
    audio.playEffect("sound/bid.mp3", true);
    audio.playBackgroundMusic("sound/music.mp3", true);
    audio.setBackgroundMusicVolume(0.5f);
    audio.reset();
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);
    // Getting id 1 again shows that the counter was reset too.
    EXPECT_EQ(audio.playEffect("sound/bid.mp3"), 1u);
}

TEST(AudioEngine, StopAllAndEndSilenceEverything) {
    AudioEngine audio;
    // Both effects loop, because a one-shot would count as finished before stopAllEffects had
    // anything to stop.
    unsigned a = audio.playEffect("sound/a.mp3", true), b = audio.playEffect("sound/b.mp3", true);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(a) || audio.isEffectPlaying(b));
    audio.playBackgroundMusic("sound/music.mp3", true);
    // Starts a loop again so that end() meets both live music and a live effect.
    audio.playEffect("sound/a.mp3", true);
    audio.end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.calls().back().op, Op::End);
}

}  // namespace
}  // namespace engine
