#pragma once

#include <array>
#include <map>
#include <string>

#include "foundation/constants_enums.hpp"

// Picture names that several screens share or that follow a game value, relative to the asset
// root. A name without ".png" is a base to which the screen adds its own suffix. Tables indexed
// by a number from the server are read with lookup() (constants_lookup.hpp), which logs and
// falls back instead of reading past the end.
class Tex {
public:
    static const std::string kHomescreenImg;
    static const std::string kLoading;
    static const std::string kLotRingUnowned;
    // No entry for FLAT: an owned card always has a tier.
    static const std::map<CardTier, std::string> kLotRingsOwned;
    // By CardPackType value; 3 and 4 have no picture.
    static const std::array<std::string, 7> kCardPackImg;
    static const std::map<RewardType, std::string> kRewardIcons;
    // By PowerupType value; base names.
    static const std::array<std::string, 11> kPowerups;
    static const std::map<CardTier, std::string> kAuctionStars;
    // By UserRank value.
    static const std::array<std::string, 11> kChallengeLevelBlocks;
    // Victory, defeat.
    static const std::array<std::string, 2> kUserRankTabs;
    // Win, loss.
    static const std::array<std::string, 2> kUserCollectRanks;
    // By CardPackType value 0 to 2.
    static const std::array<std::string, 3> kCardPackBuyButtons;
    // Base names of the shop tiles for 10000, 1000 and 100 coins.
    static const std::array<std::string, 3> kShopConvertTabs;
    // Base names of the shop tiles for 60, 25 and 10 tickets.
    static const std::array<std::string, 3> kShopTicketTabs;
    // By PlayerPosition value; base names.
    static const std::array<std::string, 4> kDeckSortByPosImg;
    // No entry for FLAT.
    static const std::map<CardTier, std::string> kRankUpBlocks;

    // The star count shown is the athlete's when asked for, except that a card with a tier
    // never shows zero stars. An unknown card tier is logged and taken as FLAT, an unknown
    // player tier as zero stars.
    static std::string getCardStarPanel(CardTier tier, PlayerTier playerTier, bool byPlayerTier);

    // Loads the athlete-head frames ("<lot file base>_head.png") of the sport.
    static void preloadSpritesheets(Sport activeSport);

    // Only "_", a-z and 0-9 survive, so server names cannot reach outside the picture folder.
    static std::string getLotFilebase(const std::string& first, const std::string& last);

    // Sport 0 is taken as NBA; any other unknown sport is logged and taken as NBA too.
    static std::string getDefaultCard(Sport sport);
    // An unknown sport is logged and taken as NBA.
    static std::string getDefaultLogo(Sport sport);
};
