/*
 * Drives the sound helpers against the audio engine's recorded list of calls and a clock moved by
 * hand, so the tests compare exact operations and a day passes at once. Audio engine, settings
 * store and installed clock are shared by the whole process, so the fixture prepares all three
 * before each test. The music tests set the time through the clock or through the text stored
 * under "musicLastPlayed", then look at both the calls and the stored value.
 */
#include "foundation/util_sound.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "foundation/setting.hpp"

namespace {

using Op = engine::AudioEngine::Op;
using Call = engine::AudioEngine::Call;

class UtilSoundTest : public ::testing::Test {
protected:
    static constexpr long kNow = 1'700'000'000;

    void SetUp() override {
        engine::Clock::install(clock);
        // A store in the test's own temporary folder keeps a last-played time or a switch saved by
        // one test from reaching another.
        Setting::ud().open(storeDir / "store.kv");
        audio().reset();
    }
    void TearDown() override {
        // The installed clock is static state, so it is taken out again and not left for the next
        // test.
        engine::Clock::install(nullptr);
        audio().reset();
    }

    static engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
    // A reference to the live list: it grows with each audio call and reset() empties it.
    static const std::vector<Call>& calls() { return audio().calls(); }

    static Call music(const std::string& file, bool loop) {
        return {.op = Op::PlayBackgroundMusic, .file = file, .loop = loop};
    }
    static Call stopMusic() { return {.op = Op::StopBackgroundMusic}; }

    // Calls made since the mark.
    static std::vector<Call> callsSince(std::size_t mark) {
        // The mark is an earlier calls().size(). It must not exceed the present size, so no
        // reset() may come between taking it and this call.
        return {calls().begin() + static_cast<std::ptrdiff_t>(mark), calls().end()};
    }

    // Starts at kNow and moves only when a test advances it, so stored times can be compared
    // exactly.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kNow);
    engine::testing::TempDir storeDir;
};

TEST_F(UtilSoundTest, PreloadsEveryEffectInOrderButNoMusic) {
    // Spelled out as paths and not taken from the constants, so a changed file name or order fails
    // here.
    const std::vector<std::string> effects = {
        "sound/click.mp3",       "sound/staple.mp3",       "sound/enter.mp3",        "sound/select.mp3",
        "sound/levelup.mp3",     "sound/openpack.mp3",     "sound/enter.mp3",        "sound/bid.mp3",
        "sound/lot_won.mp3",     "sound/lot_lost.mp3",     "sound/payday_1.mp3",     "sound/buzzerbeater_1.mp3",
        "sound/freezeout_1.mp3", "sound/pickpocket_1.mp3", "sound/matchup_drop.mp3",
    };
    EXPECT_EQ(kAllSounds, effects);
    // Both switches go off first, to show that preloading does not consult them.
    Setting::set(Setting::kSoundFX, false);
    Setting::set(Setting::kSound, false);
    Util::soundPreload();
    std::vector<Call> expected;
    for (const auto& file : effects) expected.push_back({.op = Op::PreloadEffect, .file = file});
    EXPECT_EQ(calls(), expected) << "preloading ignores the switches";
}

TEST_F(UtilSoundTest, EffectsPlayOnceAtFullGainOnlyWhileTheSwitchIsOn) {
    const std::pair<std::function<void()>, std::string> effects[] = {
        {Util::soundNavFwd, "sound/click.mp3"},
        {Util::soundNavBack, "sound/staple.mp3"},
        {[] { Util::soundEffect(kSoundLotWon); }, "sound/lot_won.mp3"},
    };
    for (const auto& [play, file] : effects) {
        // Starts each effect with an empty list, so the single entry checked below belongs to this
        // play.
        audio().reset();
        Setting::set(Setting::kSoundFX, true);
        play();
        ASSERT_EQ(calls().size(), 1u) << file;
        const Call& call = calls()[0];
        EXPECT_EQ(call.op, Op::PlayEffect);
        EXPECT_EQ(call.file, file);
        EXPECT_FALSE(call.loop);
        EXPECT_EQ(call.pitch, 1.0f);
        EXPECT_EQ(call.pan, 0.0f);
        EXPECT_EQ(call.gain, 1.0f);

        // The same helper again with the switch off: it must not reach the audio engine at all.
        audio().reset();
        Setting::set(Setting::kSoundFX, false);
        play();
        EXPECT_TRUE(calls().empty()) << file;
    }
}

// One row of the table: the state before a single call, then what that call should do to the music
// channel and to the stored time.
struct MusicCase {
    const char* name;
    std::optional<std::string> storedLast;  // text under "musicLastPlayed", if any
    bool force;
    bool soundOn;
    bool musicAlreadyPlaying;
    bool expectStart;
    // Kept apart from expectStart because the two can differ: a forced call while music plays
    // stores the time but starts nothing.
    bool expectStoredNow;
};

TEST_F(UtilSoundTest, MenuMusicStartsAtMostOnceADayUnlessForced) {
    const std::string now = std::to_string(kNow);
    // The two sides of the boundary: after exactly 86,400 seconds the music is due, one second
    // earlier it is not.
    const std::string aDayAgo = std::to_string(kNow - 86'400);
    const std::string almostADayAgo = std::to_string(kNow - 86'399);
    const std::string later = std::to_string(kNow + 1000);
    // A future time counts as recent, so it blocks the music. The most negative time is simply
    // less than kNow - 86,400 = 1,699,913,600, so the music is due; subtracting that time from the
    // current one instead would overflow. The damaged text has to count as long past too.
    const MusicCase cases[] = {
        {"first launch", std::nullopt, false, true, false, true, true},
        {"86,399 s after", almostADayAgo, false, true, false, false, false},
        {"86,400 s after", aDayAgo, false, true, false, true, true},
        {"forced within the day", almostADayAgo, true, true, false, true, true},
        {"forced while music plays", almostADayAgo, true, true, true, false, true},
        {"stored time in the future", later, false, true, false, false, false},
        {"damaged stored time", std::string("garbage"), false, true, false, true, true},
        {"most negative stored time", std::to_string(LONG_MIN), false, true, false, true, true},
        {"sound off", aDayAgo, false, false, false, false, false},
        {"sound off, forced", aDayAgo, true, false, false, false, false},
    };
    int fresh = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row opens a new store file, so the time stored by one row cannot decide the next.
        Setting::ud().open(storeDir / ("store" + std::to_string(++fresh) + ".kv"));
        if (c.storedLast) Setting::ud().setString("musicLastPlayed", *c.storedLast);
        Setting::set(Setting::kSound, c.soundOn);
        audio().reset();
        // Played before the mark is taken, so this call is not counted as one the helper made.
        if (c.musicAlreadyPlaying) audio().playBackgroundMusic(kSoundCrowd, true);
        const std::size_t mark = calls().size();
        // The default "absent" tells a time that was never stored from any stored text.
        const std::string storedBefore = Setting::ud().getString("musicLastPlayed", "absent");

        Util::soundPlayBackgroundMusic(c.force);

        EXPECT_EQ(callsSince(mark),
                  c.expectStart ? std::vector<Call>{music("sound/music.mp3", false)} : std::vector<Call>{});
        // Where no new time is expected, the old text must survive unchanged, whether it is a time
        // or missing.
        EXPECT_EQ(Setting::ud().getString("musicLastPlayed", "absent"), c.expectStoredNow ? now : storedBefore);
    }
}

TEST_F(UtilSoundTest, TwoLaunchesWithinADayPlayTheMusicOnce) {
    Util::soundPlayBackgroundMusic(false);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    // Ends the track as if it had played through. Otherwise it would still count as playing and
    // the silence checked below could not be seen.
    audio().finishBackgroundMusic();

    clock->advance(86'399);
    Util::soundPlayBackgroundMusic(false);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "silence after one play-through";

    // This second completes 86,400 since the first start, so the music is due again.
    clock->advance(1);
    Util::soundPlayBackgroundMusic(false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // The day now runs from the second start, not from the first.
    EXPECT_EQ(Setting::getMusicLastPlayed(), kNow + 86'400);
}

TEST_F(UtilSoundTest, CrowdReplacesTheMenuMusicAndKeepsItsChannel) {
    Util::soundPlayBackgroundMusic(false);
    Util::soundPlayAuctionMusic();
    // The stop has to come between the two starts.
    EXPECT_EQ(calls(),
              (std::vector<Call>{music("sound/music.mp3", false), stopMusic(), music("sound/crowd.wav", true)}));

    // A day later the menu music is due again, but the crowd is still on the channel.
    clock->advance(86'400);
    Util::soundPlayBackgroundMusic(false);
    EXPECT_EQ(audio().backgroundMusicFile(), "sound/crowd.wav");
    // The due call started nothing, yet it moved the stored time, so the menu music waits another
    // day even after the crowd stops.
    EXPECT_EQ(Setting::getMusicLastPlayed(), kNow + 86'400);

    Util::soundStopAuctionMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(UtilSoundTest, WithMusicOffTheCrowdLeavesTheChannelAloneButStopsStillStop) {
    // Started directly on the engine, so there is music on the channel when the switch goes off.
    audio().playBackgroundMusic(kSoundMusic);
    Setting::set(Setting::kSound, false);
    const std::size_t mark = calls().size();
    Util::soundPlayAuctionMusic();
    // The switch is checked before the stop, so a refused crowd does not silence what is already
    // playing.
    EXPECT_TRUE(callsSince(mark).empty());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    Util::soundStopBackgroundMusic();
    Util::soundStopAuctionMusic();
    // Both stops reach the engine with the switch off, the second one although the first has
    // already ended the music.
    EXPECT_EQ(callsSince(mark), (std::vector<Call>{stopMusic(), stopMusic()}));
}

}  // namespace
