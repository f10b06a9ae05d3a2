/*
 * Checks the Tex tables and name builders in three ways. Case tables compare built names and
 * logged errors for good and out-of-range values. A sweep gathers the names from tables and
 * builders and looks each one up in the asset manifest, so a misspelt name fails here and not on a
 * screen. A fixture writes small sprite sheets to a temporary folder and loads them through the
 * engine's shared file and frame services, which it clears and restores around each test.
 */
#include "foundation/tex.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/file_utils.hpp"
#include "engine/services/image.hpp"
#include "engine/services/sprite_frame_cache.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

// The tiers are plain ints so that a row can hold values outside the enums; logged tells whether
// an error must be written.
struct StarPanelCase {
    int tier;
    int playerTier;
    bool byPlayerTier;
    std::string name;
    bool logged;
};

// Gold with four stars gives gold_4, but gold_1 when the athlete's stars are not asked for. Silver
// with zero stars is raised to silver_1. Player tier 6 counts as zero stars and is then raised to
// gold_1, while card tier 255 becomes FLAT first and so keeps its zero.
TEST(Tex, StarPanelFollowsTierAndStarsAndFallsBackOnBadTiers) {
    const StarPanelCase cases[] = {
        {3, 4, true, "deck_playerbase_starpanel_gold_4.png", false},
        {3, 4, false, "deck_playerbase_starpanel_gold_1.png", false},
        {0, 0, true, "deck_playerbase_starpanel_flat_0.png", false},
        {2, 0, true, "deck_playerbase_starpanel_silver_1.png", false},
        {0, 5, false, "deck_playerbase_starpanel_flat_1.png", false},
        {6, 5, true, "deck_playerbase_starpanel_ruby_5.png", false},
        {7, 3, true, "deck_playerbase_starpanel_flat_3.png", true},
        {255, 0, true, "deck_playerbase_starpanel_flat_0.png", true},
        {3, 6, true, "deck_playerbase_starpanel_gold_1.png", true},
        {0, 200, true, "deck_playerbase_starpanel_flat_0.png", true},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps one row's error from counting for the next.
        LogCapture log;
        EXPECT_EQ(Tex::getCardStarPanel(CardTier(c.tier), PlayerTier(c.playerTier), c.byPlayerTier), c.name)
            << c.tier << " " << c.playerTier << " " << c.byPlayerTier;
        EXPECT_EQ(log.text().starts_with("error "), c.logged) << log.text();
    }
}

// Card and logo have separate log flags because sport 0 is quiet for the card but an error for the
// logo.
struct SportCase {
    int sport;
    std::string card;
    std::string logo;
    bool cardLogged;
    bool logoLogged;
};

TEST(Tex, DefaultPicturesFollowTheSportAndFallBackToNba) {
    const SportCase cases[] = {
        {0, "nbaplayers/card_default_player.jpg", "nba_logos/default_logo.png", false, true},
        {1, "nbaplayers/card_default_player.jpg", "nba_logos/default_logo.png", false, false},
        {2, "mlbplayers/card_default_player.jpg", "mlb_logos/default_logo.png", false, false},
        {3, "nflplayers/card_default_player.jpg", "nfl_logos/default_logo.png", false, false},
        {4, "nbaplayers/card_default_player.jpg", "nba_logos/default_logo.png", true, true},
        {255, "nbaplayers/card_default_player.jpg", "nba_logos/default_logo.png", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sport);
        LogCapture cardLog;
        EXPECT_EQ(Tex::getDefaultCard(Sport(c.sport)), c.card);
        EXPECT_EQ(cardLog.text().starts_with("error "), c.cardLogged);
        // A second capture, begun after the card call, so that an error from the card is not taken
        // for one from the logo.
        LogCapture logoLog;
        EXPECT_EQ(Tex::getDefaultLogo(Sport(c.sport)), c.logo);
        EXPECT_EQ(logoLog.text().starts_with("error "), c.logoLogged);
    }
}

// Letters become lower case, inner blanks and hyphens become "_", and dots and apostrophes vanish.
// The joining "_" stays even when the first name is empty, while the blank at the end of "Jr. "
// leaves nothing behind.
TEST(Tex, LotFilebaseKeepsOnlySafeFileNameBytes) {
    EXPECT_EQ(Tex::getLotFilebase("A.B", "Cd-Ef 2"), "ab_cd_ef_2");
    EXPECT_EQ(Tex::getLotFilebase("", "Xy"), "_xy");
    EXPECT_EQ(Tex::getLotFilebase("O'Neil", "Jr. "), "oneil_jr");
    // The explicit length 8 keeps the zero byte and what follows it; from the bare literal the
    // string would end after "nul".
    const std::string hostile[] = {"../../etc/passwd", "a/b\\c", std::string("nul\0byte", 8), "Zo\xc3\xab", "%s%n"};
    for (const auto& name : hostile) {
        const std::string base = Tex::getLotFilebase(name, name);
        EXPECT_EQ(base.find_first_not_of("_abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << base;
    }
}

TEST(Tex, TablesReadByServerNumbersFallBackOutOfRange) {
    EXPECT_EQ(Tex::kCardPackImg[4], "") << "a pack of type 4 has no picture";
    EXPECT_EQ(Tex::kRewardIcons.at(RewardType::COINS), "ticket_mini.png");
    EXPECT_EQ(Tex::kRewardIcons.at(RewardType::NONE), "ticket_mini.png");
    EXPECT_FALSE(Tex::kLotRingsOwned.contains(CardTier::FLAT));
    EXPECT_FALSE(Tex::kRankUpBlocks.contains(CardTier::FLAT));

    LogCapture log;
    // Without a third argument the fallback expected here is an empty name; the auction star call
    // below passes its own.
    EXPECT_EQ(lookup(Tex::kPowerups, PowerupType{200}), "");
    EXPECT_EQ(lookup(Tex::kCardPackImg, CardPackType{7}), "");
    EXPECT_EQ(lookup(Tex::kAuctionStars, CardTier{9}, Tex::kAuctionStars.at(CardTier::FLAT)), "auction_star_flat.png");
    EXPECT_NE(log.text().find("error No table entry for 200"), std::string::npos) << log.text();
}

// Screens add these suffixes to the base names of the tables.
std::vector<std::string> everyPictureName() {
    // These three belong to no table and are added by hand. A new table or single name in Tex must
    // be added to this function too, or the manifest test does not cover it.
    std::vector<std::string> names = {Tex::kHomescreenImg, Tex::kLoading, Tex::kLotRingUnowned};
    // Map entries are pairs, so their second part is taken; array entries are the names
    // themselves, and blanks are skipped because they stand for no picture.
    auto addAll = [&](const auto& table) {
        for (const auto& entry : table) {
            if constexpr (requires { entry.second; })
                names.push_back(entry.second);
            else if (!entry.empty())
                names.push_back(entry);
        }
    };
    // The blank test comes before the suffix is added, since afterwards a blank would look like a
    // real name such as "_pressed.png".
    auto addWithSuffixes = [&](const auto& table, std::initializer_list<const char*> suffixes) {
        for (const auto& base : table)
            if (!base.empty())
                for (const char* suffix : suffixes) names.push_back(base + suffix);
    };
    addAll(Tex::kLotRingsOwned);
    addAll(Tex::kCardPackImg);
    addAll(Tex::kRewardIcons);
    addAll(Tex::kAuctionStars);
    addAll(Tex::kChallengeLevelBlocks);
    addAll(Tex::kUserRankTabs);
    addAll(Tex::kUserCollectRanks);
    addAll(Tex::kCardPackBuyButtons);
    addAll(Tex::kRankUpBlocks);
    addWithSuffixes(Tex::kPowerups, {".png", "_pressed.png", "_disabled.png"});
    addWithSuffixes(Tex::kShopConvertTabs, {".png", "_pressed.png"});
    addWithSuffixes(Tex::kShopTicketTabs, {".png", "_pressed.png"});
    addWithSuffixes(Tex::kDeckSortByPosImg, {".png", "_pressed.png"});
    // Seven tiers by six star counts make 42 names. Zero stars on a tier above FLAT repeats that
    // tier's one-star name, which only means it is looked up twice.
    for (int tier = 0; tier <= 6; ++tier)
        for (int stars = 0; stars <= 5; ++stars)
            names.push_back(Tex::getCardStarPanel(CardTier(tier), PlayerTier(stars), true));
    // Starts at 1 because sport 0 has no pictures of its own and falls back to those of NBA.
    for (int sport = 1; sport <= 3; ++sport) {
        names.push_back(Tex::getDefaultCard(Sport(sport)));
        names.push_back(Tex::getDefaultLogo(Sport(sport)));
    }
    return names;
}

// Returns the second word of each manifest line whose first word is "picture" or "sheet"; other
// lines are skipped and further words ignored. The path is derived from __FILE__, so the source
// tree must be present when the test runs.
std::set<std::string> manifestNames() {
    const auto manifest = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "manifest.txt";
    std::istringstream lines(engine::testing::readText(manifest));
    std::set<std::string> names;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, name;
        if (words >> kind >> name && (kind == "picture" || kind == "sheet")) names.insert(name);
    }
    return names;
}

TEST(Tex, EveryPictureIsInTheAssetManifest) {
    const auto listed = manifestNames();
    // Stops here when nothing was read, instead of failing once for every name.
    ASSERT_FALSE(listed.empty()) << "manifest not found";
    for (const auto& name : everyPictureName()) EXPECT_TRUE(listed.contains(name)) << name;
    for (const char* sheet : {"nbaplayers/heads.plist", "mlbplayers/heads.plist", "nflplayers/heads.plist"})
        EXPECT_TRUE(listed.contains(sheet)) << sheet;
}

// Only NBA and MLB get a sheet; NFL is left without one so that a failed load can be tested.
class TexSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frames left in the shared cache by an earlier test would make hasFrame() succeed without
        // a load.
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        for (const char* sport : {"nba", "mlb"}) writeSheet(sport);
        engine::FileUtils::instance().setResourceRoot(dir_.path());
        engine::FileUtils::instance().setSearchPaths({""});
    }
    // Runs before dir_ is destroyed, so the shared file service no longer points into the folder
    // when that goes away.
    void TearDown() override {
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::FileUtils::instance().setResourceRoot(savedRoot_);
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
    }

    // A sheet whose one frame names its sport.
    void writeSheet(const std::string& sport) {
        const auto folder = dir_ / (sport + "players");
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(engine::Image(4, 4, 0xffffffff).save(folder / "heads.png"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it. The frame covers the whole 4 by 4 picture saved
        // above.
        std::ofstream(folder / "heads.plist")
            << "vantry-sheet 1\ntexture heads.png\nframe " << sport << "_probe_head.png 0 0 4 4\n";
    }

    static bool hasFrame(const std::string& name) {
        return engine::SpriteFrameCache::instance().getSpriteFrameByName(name) != nullptr;
    }

    engine::testing::TempDir dir_;

private:
    // Initialised when the fixture is constructed, which is before SetUp() changes these settings,
    // so TearDown() gets the former values.
    std::filesystem::path savedRoot_ = engine::FileUtils::instance().resourceRoot();
    std::vector<std::string> savedPaths_ = engine::FileUtils::instance().searchPaths();
};

TEST_F(TexSheetTest, LoadsTheHeadsOfTheActiveSportOnly) {
    Tex::preloadSpritesheets(Sport::MLB);
    EXPECT_TRUE(hasFrame("mlb_probe_head.png"));
    EXPECT_FALSE(hasFrame("nba_probe_head.png"));
}

// One capture serves both loads, as the two expected messages differ: a failed table lookup for
// sport 9, then a missing sheet file for NFL.
TEST_F(TexSheetTest, UnknownSportLoadsNbaAndMissingSheetIsLogged) {
    LogCapture log;
    Tex::preloadSpritesheets(Sport{9});
    EXPECT_TRUE(hasFrame("nba_probe_head.png"));
    EXPECT_NE(log.text().find("error No table entry for 9"), std::string::npos) << log.text();

    Tex::preloadSpritesheets(Sport::NFL);
    EXPECT_NE(log.text().find("error Unable to load sprite sheet nflplayers/heads.plist"), std::string::npos)
        << log.text();
}

}  // namespace
