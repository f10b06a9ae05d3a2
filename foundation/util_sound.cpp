/*
 * Turns the game's sound requests into calls on the shared audio engine, once the user's switch
 * for music or effects allows them; stopping and preloading skip that check. The menu music also
 * keeps its last start in the settings, in whole seconds, which carries the daily limit across
 * launches. Menu music and the auction's crowd share one music channel.
 */
#include "foundation/util_sound.hpp"

#include "engine/services/audio_engine.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/setting.hpp"

// Two of the constants name "sound/enter.mp3", so that file appears twice.
const std::vector<std::string> kAllSounds{
    kSoundClick,    kSoundStaple,       kSoundEnter,     kSoundSelect,     kSoundLevelUp,
    kSoundOpenPack, kSoundLoginEnter,   kSoundBid,       kSoundLotWon,     kSoundLotLost,
    kSoundPayday,   kSoundBuzzerBeater, kSoundFreezeOut, kSoundPickpocket, kSoundMatchupDrop,
};

namespace {

constexpr long kMusicIntervalSeconds = 86'400;

long nowSeconds() { return static_cast<long>(cur_time() / 1000); }

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

}  // namespace

namespace Util {

void soundPreload() {
    for (const std::string& file : kAllSounds) audio().preloadEffect(file);
}

void soundPlayBackgroundMusic(bool force) {
    const long now = nowSeconds();
    const long last = Setting::getMusicLastPlayed();
    if (!Setting::get(Setting::kSound)) return;
    // Compared this way round so that no stored time, however damaged, can overflow.
    if (!force && last > now - kMusicIntervalSeconds) return;
    // Stored before the check for playing music, so a due call made while another track holds the
    // channel still uses up the day. With the switch off the function has already returned and the
    // stored time stays.
    Setting::setMusicLastPlayed(now);
    if (audio().isBackgroundMusicPlaying()) return;
    audio().playBackgroundMusic(kSoundMusic, false);
}

void soundStopBackgroundMusic() { audio().stopBackgroundMusic(false); }

void soundPlayAuctionMusic() {
    if (!Setting::get(Setting::kSound)) return;
    // Clears the channel first, so the crowd starts even while the menu music is playing.
    audio().stopBackgroundMusic(false);
    audio().playBackgroundMusic(kSoundCrowd, true);
}

void soundStopAuctionMusic() { soundStopBackgroundMusic(); }

void soundNavFwd() { soundEffect(kSoundClick); }

void soundNavBack() { soundEffect(kSoundStaple); }

void soundEffect(const std::string& file) {
    if (!Setting::get(Setting::kSoundFX)) return;
    audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace Util
