#pragma once

#include <string>
#include <vector>

// Sound files, relative to the asset root.
inline const std::string kSoundMusic = "sound/music.mp3";
inline const std::string kSoundCrowd = "sound/crowd.wav";
inline const std::string kSoundClick = "sound/click.mp3";
inline const std::string kSoundStaple = "sound/staple.mp3";
inline const std::string kSoundEnter = "sound/enter.mp3";
inline const std::string kSoundSelect = "sound/select.mp3";
inline const std::string kSoundLevelUp = "sound/levelup.mp3";
inline const std::string kSoundOpenPack = "sound/openpack.mp3";
inline const std::string kSoundLoginEnter = "sound/enter.mp3";
inline const std::string kSoundBid = "sound/bid.mp3";
inline const std::string kSoundLotWon = "sound/lot_won.mp3";
inline const std::string kSoundLotLost = "sound/lot_lost.mp3";
inline const std::string kSoundPayday = "sound/payday_1.mp3";
inline const std::string kSoundBuzzerBeater = "sound/buzzerbeater_1.mp3";
inline const std::string kSoundFreezeOut = "sound/freezeout_1.mp3";
inline const std::string kSoundPickpocket = "sound/pickpocket_1.mp3";
inline const std::string kSoundMatchupDrop = "sound/matchup_drop.mp3";

// Every effect above, in order (the two music tracks are not preloaded).
extern const std::vector<std::string> kAllSounds;

// The game's audio policy on the engine's audio engine, under the user's two switches:
// "sound" for music and "soundFX" for effects. Main thread only.
namespace Util {

void soundPreload();

// The menu music plays through once, and at most once a day unless forced.
void soundPlayBackgroundMusic(bool force);
void soundStopBackgroundMusic();

// The crowd loop takes the music channel for the length of an auction.
void soundPlayAuctionMusic();
void soundStopAuctionMusic();

void soundNavFwd();
void soundNavBack();
void soundEffect(const std::string& file);

}  // namespace Util
