/*
 * Defines the picture names declared in Tex. The arrays are read by position, while the maps are
 * built by consecutiveFrom, which gives the names consecutive enum values from the one passed
 * first. Either way the order of the names ties a picture to its value, so a new name must go in
 * at the place of its enum value. A blank string keeps the place of a value without a picture.
 */
#include "foundation/constants_build.hpp"
#include "foundation/tex.hpp"

using Names = std::initializer_list<std::string>;

const std::string Tex::kHomescreenImg = "homescreen_background.png";
const std::string Tex::kLoading = "loading_wheel.png";
const std::string Tex::kLotRingUnowned = "playertile.png";

// The first name goes to BRONZE (1) and the sixth to ruby (6). With no key for FLAT, at() would
// throw for it.
const std::map<CardTier, std::string> Tex::kLotRingsOwned =
    consecutiveFrom(CardTier::BRONZE, Names{"playertile_owner_bronze.png", "playertile_owner_silver.png",
                                            "playertile_owner_gold.png", "playertile_owner_emerald.png",
                                            "playertile_owner_sapphire.png", "playertile_owner_ruby.png"});

// The two blanks keep the last two names at indexes 5 and 6.
const std::array<std::string, 7> Tex::kCardPackImg{
    "cardpack_nba_rare.png", "cardpack_nba_uncommon.png", "cardpack_nba_common.png", "", "",
    "cardpack_nba_purp.png", "cardpack_nba_org.png"};

const std::map<RewardType, std::string> Tex::kRewardIcons = consecutiveFrom(
    RewardType::NONE,
    Names{"ticket_mini.png", "leaderboard_trophy.png", "ticket_mini.png", "cashstack.png", "tournament_ticket.png"});

// Values 0, 2 and 8 are blank, so test for that before adding a suffix, or the result is a bare
// "_pressed.png".
const std::array<std::string, 11> Tex::kPowerups{
    "", "card_freezeout", "", "card_pickpocket", "card_slowmo", "card_boost", "card_50bucks", "card_5energy", "",
    "card_buzzerbeater", "card_shield"};

// Starts at FLAT, unlike the lot rings, and so has seven names.
const std::map<CardTier, std::string> Tex::kAuctionStars =
    consecutiveFrom(CardTier::FLAT, Names{"auction_star_flat.png", "auction_star_bronze.png", "auction_star_silver.png",
                                          "auction_star_gold.png", "auction_star_emerald.png",
                                          "auction_star_sapphire.png", "auction_star_ruby.png"});

const std::array<std::string, 11> Tex::kChallengeLevelBlocks{
    "predraft_select_rookie.png", "predraft_select_semipro.png", "predraft_select_pro.png",
    "predraft_select_allpro.png", "predraft_select_elite.png",   "predraft_select_mvp.png",
    "predraft_select_expert.png", "predraft_select_master.png",  "predraft_select_legend.png",
    "predraft_select_hof.png",    "predraft_select_goat.png"};

const std::array<std::string, 2> Tex::kUserRankTabs{"rs_results_base_victory.png", "rs_results_base_defeat.png"};

const std::array<std::string, 2> Tex::kUserCollectRanks{"popup_win.png", "popup_loss.png"};

const std::array<std::string, 3> Tex::kCardPackBuyButtons{"shop_epicpack.png", "shop_rarepack.png",
                                                          "shop_commonpack.png"};

const std::array<std::string, 3> Tex::kShopConvertTabs{"store_coin_bundle", "store_coin_few", "store_coin_single"};

// The digit in the name runs against the index: entry 0 is store_tickets_2.
const std::array<std::string, 3> Tex::kShopTicketTabs{"store_tickets_2", "store_tickets_1", "store_tickets_0"};

const std::array<std::string, 4> Tex::kDeckSortByPosImg{"", "deck_guards", "deck_forward", "deck_centers"};

// Each picture shows a tier with the one above it, so GOLD gets goldemerald; ruby is the last tier
// and stands alone.
const std::map<CardTier, std::string> Tex::kRankUpBlocks = consecutiveFrom(
    CardTier::BRONZE, Names{"deck_rank_bronzesilver.png", "deck_rank_silvergold.png", "deck_rank_goldemerald.png",
                            "deck_rank_emeraldsapphire.png", "deck_rank_sapphireruby.png", "deck_rank_ruby.png"});
