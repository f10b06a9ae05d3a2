/*
 * Checks each sample message by writing it, reading the bytes back and comparing, then turns the
 * samples of server replies into seed files for the fuzzer. msg wraps a serializer function and
 * one set of values into a MessageCase, whose two closures do the writing and the whole round
 * trip; allMessages builds the table of them. The first test runs the round trips. The second
 * walks the reply readers, finds the samples of each by comparing function pointers, and writes
 * one file per sample, so both tests rest on the same table.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "protocol/serializer_messages_testing.hpp"

namespace {

namespace tr = testing_records;
namespace tmsg = testing_messages;
using namespace Serializer;

// Type-erased so that messages with different fields fit in one vector: the field types live
// inside the closures and in the std::any.
struct MessageCase {
    // Shown in failures and also used as the name of the seed file, so it must be unique and valid
    // as a file name; two reply samples with one label would overwrite each other.
    std::string label;
    std::uint8_t id;
    std::any function;  // the function pointer, to find the case of a reply reader
    std::function<torvinet::packet()> written;
    std::function<std::string()> roundTrip;  // empty when the message behaves, else what went wrong
};

// F is deduced from the function pointer alone, because type_identity_t shields the samples from
// deduction. The samples are then converted to the exact field types: for giveawayStateReq the
// literal "2024-03-05" becomes a std::string, and for numCardsResp the 480 becomes a uint16_t. A
// missing or extra sample does not compile.
template <class... F>
MessageCase msg(std::uint8_t id, std::string label, void (*fn)(bool, torvinet::packet&, F&...),
                std::type_identity_t<F>... sample) {
    // Const, and captured by copy, so that the closures can outlive this call and no serializer
    // can change the values used for the comparison.
    const std::tuple<F...> values{std::move(sample)...};
    auto written = [fn, values] {
        torvinet::packet p;
        // The serializers take their fields by non-const reference even when writing, so they get
        // a copy to bind to.
        auto copy = values;
        std::apply([&](F&... v) { fn(true, p, v...); }, copy);
        return p;
    };
    // The checks run in a fixed order and the first one that fails decides the text, so a wrong id
    // hides a later mismatch until it is corrected. The closure holds its own copy of written and
    // so has all it needs after msg has returned.
    auto roundTrip = [id, fn, values, written]() -> std::string {
        // A message without fields has an empty tuple, and two empty tuples are always equal, so
        // the next check would reject each such message.
        if constexpr (sizeof...(F) > 0) {
            // The read starts from defaults too, so such a sample would compare equal even if no
            // field travelled. One differing field is enough here: homeResp_no_training has a
            // wallet and a 5 beside its defaults.
            if (values == std::tuple<F...>{}) return "the sample holds only defaults";
        }
        const torvinet::packet out = written();
        if (out.id != id) return "stamped id " + std::to_string(out.id);
        // A writer must append without touching readPos, or a later read of the same packet would
        // start in the wrong place.
        if (out.readPos != 0) return "writing moved the read position";
        // Only the id and the bytes cross over, as they would on the wire, so nothing else in the
        // written packet can help the reader.
        torvinet::packet in = tmsg::received(out.id, out.bytes);
        // Fields that do not travel are compared against these defaults, so the sample has to hold
        // defaults for them. unlockCardPackSlotResp_already passes 0 seconds for that reason: with
        // ERR_ALREADY the seconds are not sent, and 10800 there would fail the comparison below.
        std::tuple<F...> back{};
        std::apply([&](F&... v) { fn(false, in, v...); }, back);
        // The packet already carries the expected id before the read, so this catches a function
        // that changes it to another value in read mode.
        if (in.id != id) return "reading changed the id to " + std::to_string(in.id);
        // Leftover bytes mean that the reader took less than the writer put in, even if the values
        // it did take happen to match.
        if (in.remaining() != 0) return std::to_string(in.remaining()) + " bytes left unread";
        if (!(back == values)) return "read values differ from the written ones";
        return {};
    };
    return {std::move(label), id, fn, written, roundTrip};
}

Rewards wallet() { return Rewards{{RewardType::TROPHIES, 1200}, {RewardType::COINS, 40}}; }

// Complements the bare slot CardPackSlot{1, 1, 0, 0, {}} in the homeResp sample: between the two,
// each of the four numbers is non-zero at least once, so none of them can be dropped unnoticed.
CardPackSlot timedSlot() { return CardPackSlot{2, 0, 1, 3600, tr::cardPack(1)}; }

// Fills the card and the packs according to the prize, starting with both empty. What is filled
// must be what the message carries for that prize: a card or pack that is not sent would read back
// empty and fail the comparison.
CollectedPrize collected(AnyPrize prize) {
    CollectedPrize c{TournamentPrize{prize, 4, 10}, {}, {}};
    if (prize.card.protoId != 0) c.card = tr::card(9);
    // The condition excludes currency alone, so each other kind gets one pack, and a prize that
    // also has a card proto ends up with both a card and packs.
    if (prize.kind != AnyPrize::kKindCurrency) c.packs = {tr::cardPack(2)};
    return c;
}

// A message with conditional fields can have several rows, one for each branch: giveawayClaimResp
// has a card, a pack and a currency prize, and bidResp an accepted and a refused bid. Ids may
// repeat, since a request and its reply can share one, as homeReq and homeResp do with ID_HOME. A
// row for a server reply also becomes a seed under its label, so renaming a label writes a new
// file and leaves the old one in place.
std::vector<MessageCase> allMessages() {
    // Some values are large or negative and so show up a wire type that is too narrow or unsigned:
    // 70000 does not fit in 16 bits, 1ULL << 40 does not fit in 32, and -60 needs its sign.
    // Neighbours that differ, such as 1 and 2 in lineupsReq, reveal two fields that are read in
    // another order than they were written.
    return {
        // Connection, sign-in and account
        msg(ID_PROTOCOL_VERSION, "version", version, SemVer{3, 1, 7}),
        msg(ID_STATUS, "status", status, "SERVER DOWN AT 3"),
        msg(ID_LOGIN, "loginReq", loginReq, 1001, "token", 7),
        msg(ID_LOGIN, "loginResp", loginResp, ERR_SUCCESS, tr::user(1), "new-token"),
        msg(ID_LOGIN, "loginResp_not_found", loginResp, ERR_NOT_FOUND, User{}, ""),
        msg(ID_LOGIN_GAME_CENTER, "loginGameCenterReq", loginGameCenterReq, tr::gameCenterData(), 7, "device"),
        msg(ID_LOGIN_GOOGLE, "loginGoogleReq", loginGoogleReq, "google-id", 7, "device"),
        msg(ID_LOGIN_FACEBOOK, "loginFacebookReq", loginFacebookReq, "fb-token", 7, "device"),
        msg(ID_CREATE_ACCOUNT, "createAccountReq", createAccountReq, 12, "uuid", 7),
        msg(ID_CREATE_ACCOUNT, "createAccountResp", createAccountResp, ERR_SUCCESS, tr::user(2), "token"),
        msg(ID_CREATE_ACCOUNT, "createAccountResp_denied", createAccountResp, ERR_DENIED, User{}, ""),
        msg(ID_CREATE_ACCOUNT_GAME_CENTER, "createAccountGameCenterReq", createAccountGameCenterReq, 3,
            tr::gameCenterData(), 7, "device"),
        msg(ID_CREATE_ACCOUNT_GOOGLE, "createAccountGoogleReq", createAccountGoogleReq, 4, "google-id", 7, "device"),
        msg(ID_CREATE_ACCOUNT_FACEBOOK, "createAccountFacebookReq", createAccountFacebookReq, 5, "fb-token", 7,
            "device"),
        msg(ID_LINK_ACCOUNT, "linkAccountResp", linkAccountResp, ERR_ALREADY),
        msg(ID_LINK_ACCOUNT_GAME_CENTER, "linkAccountGameCenterReq", linkAccountGameCenterReq, tr::gameCenterData()),
        msg(ID_LINK_ACCOUNT_GOOGLE, "linkAccountGoogleReq", linkAccountGoogleReq, "google-id"),
        msg(ID_LINK_ACCOUNT_FACEBOOK, "linkAccountFacebookReq", linkAccountFacebookReq, "fb-token"),
        msg(ID_LINKED_ACCOUNTS, "linkedAccountsReq", linkedAccountsReq),
        msg(ID_LINKED_ACCOUNTS, "linkedAccountsResp", linkedAccountsResp, true, false, true),
        msg(ID_MATCHMAKE_INVITE, "matchmakeInvite", matchmakeInvite, ERR_DENIED, 1002, "inviter", -3, 7,
            MatchmakeKey{301, GAME_STYLE_FRIENDLY, 9}),
        msg(ID_NOTIFICATION, "notification", notification, Notification{NotificationType::MEMBER_OFFLINE, 1003}),
        msg(ID_USER_DETAILS, "userDetails", userDetails, "Europe/Paris", "FR", 2, "push-id"),
        msg(ID_UPDATE_USER_AVATAR, "updateUserAvatarReq", updateUserAvatarReq, 30),
        msg(ID_UPDATE_USER_AVATAR, "updateUserAvatarResp", updateUserAvatarResp, ERR_INVALID, 29),
        msg(ID_UPDATE_USERNAME, "updateUsernameReq", updateUsernameReq, "new_name"),
        msg(ID_UPDATE_USERNAME, "updateUsernameResp", updateUsernameResp, ERR_SUCCESS, "new_name"),

        // Home, giveaway, card packs, deck and economy
        msg(ID_HOME, "homeReq", homeReq),
        msg(ID_HOME, "homeResp", homeResp, wallet(), HomeSummary{{{{1, 2}, {3, 4}, {5, 6}}}}, 1700000000,
            std::vector<Event>{tr::event(1), tr::event(2)},
            std::vector<CardPackSlot>{CardPackSlot{1, 1, 0, 0, {}}, timedSlot()}, 3600, 1200,
            EventSummaries{{tr::event(3).id, tr::eventSummary(3)}}, 8, true),
        msg(ID_HOME, "homeResp_no_training", homeResp, wallet(), HomeSummary{}, 5, std::vector<Event>{},
            std::vector<CardPackSlot>{}, 0, 0, EventSummaries{}, 0, false),
        msg(ID_HOME_SUMMARY_DETAILS, "homeSummaryDetailsReq", homeSummaryDetailsReq, SummaryPage::RESULTS, 44),
        msg(ID_HOME_SUMMARY_DETAILS, "homeSummaryDetailsResp", homeSummaryDetailsResp,
            HomeSummaryDetails{1, 2, {tr::lotQuick(1), tr::lotQuick(2)}}),
        msg(ID_LINEUPS, "lineupsReq", lineupsReq, 1, 2),
        msg(ID_INPROGRESS, "inProgressReq", inProgressReq, 1, 3),
        msg(ID_RESULTS, "resultsReq", resultsReq, 1, 4),
        msg(ID_LINEUPS, "lineupsResp", lineupsResp, tr::eventSummary(1), 2, true),
        msg(ID_INPROGRESS, "inProgressResp", inProgressResp, tr::eventSummary(2), 3, true),
        msg(ID_RESULTS, "resultsResp", resultsResp, tr::eventSummary(3), 4, true),
        msg(ID_GAME_BET, "gameBet", gameBet, 77, 500),
        msg(ID_FREE_COINS_CLAIM, "freeCoinsClaimReq", freeCoinsClaimReq),
        msg(ID_FREE_COINS_CLAIM, "freeCoinsClaimResp", freeCoinsClaimResp, Rewards{{RewardType::COINS, 25}}),
        msg(ID_UNLOCK_CARD_PACK_SLOT, "unlockCardPackSlotReq", unlockCardPackSlotReq, 2),
        msg(ID_UNLOCK_CARD_PACK_SLOT, "unlockCardPackSlotResp", unlockCardPackSlotResp, 2, ERR_SUCCESS, 10800),
        msg(ID_UNLOCK_CARD_PACK_SLOT, "unlockCardPackSlotResp_already", unlockCardPackSlotResp, 2, ERR_ALREADY, 0),
        msg(ID_COLLECT_CARD_PACK_SLOT, "collectCardPackSlotReq", collectCardPackSlotReq, 3),
        msg(ID_COLLECT_CARD_PACK_SLOT, "collectCardPackSlotResp", collectCardPackSlotResp, 3, ERR_SUCCESS,
            std::vector<CardPack>{tr::cardPack(1)}),
        msg(ID_OPEN_CARD_PACK_SLOT_NOW, "openCardPackSlotNowReq", openCardPackSlotNowReq, 4),
        msg(ID_CARD_PACKS, "cardPacksResp", cardPacksResp, std::vector<CardPack>{tr::cardPack(1), tr::cardPack(5)}),
        msg(ID_GIVEAWAY_STATE, "giveawayStateReq", giveawayStateReq, "2024-03-05"),
        msg(ID_GIVEAWAY_STATE, "giveawayStateResp", giveawayStateResp,
            std::vector<AnyPrize>{tr::cardPrize(), tr::packPrize(CardPackType::EPIC, 2),
                                  tr::currencyPrize(RewardType::COINS, 100)},
            4, true, 26, "2024-03-05"),
        msg(ID_GIVEAWAY_CLAIM, "giveawayClaimReq", giveawayClaimReq, "2024-03-05"),
        msg(ID_GIVEAWAY_CLAIM, "giveawayClaimResp_card", giveawayClaimResp, ERR_SUCCESS, tr::cardPrize(),
            std::vector<CardPack>{}, tr::card(3)),
        msg(ID_GIVEAWAY_CLAIM, "giveawayClaimResp_packs", giveawayClaimResp, ERR_SUCCESS,
            tr::packPrize(CardPackType::LEGENDARY, 1), std::vector<CardPack>{tr::cardPack(4)}, Card{}),
        msg(ID_GIVEAWAY_CLAIM, "giveawayClaimResp_stacks", giveawayClaimResp, ERR_SUCCESS,
            tr::currencyPrize(RewardType::STACKS, 50), std::vector<CardPack>{}, Card{}),
        msg(ID_BUY_CARD_PACK, "buyCardPackReq", buyCardPackReq, 7, CardPackType::EPIC),
        msg(ID_BUY_CARD_PACK, "buyCardPackResp", buyCardPackResp, ERR_INSUFFICIENT,
            std::vector<CardPack>{tr::cardPack(2)}),
        msg(ID_NUM_CARDS, "numCardsReq", numCardsReq),
        msg(ID_NUM_CARDS, "numCardsResp", numCardsResp, 480),
        msg(ID_CARDPACK_OFFERS, "cardPackOffersReq", cardPackOffersReq),
        msg(ID_CARDPACK_OFFERS, "cardPackOffersResp", cardPackOffersResp,
            std::vector<CardPackOffer>{{6, 3, CardPackType::UNCOMMON, 900, 7200, 2},
                                       {7, 1, CardPackType::EPIC, 5, 6, 1}}),
        msg(ID_CARDPACK_OFFER_CLAIM, "cardPackOfferClaimReq", cardPackOfferClaimReq, 6),
        msg(ID_CARDPACK_OFFER_CLAIM, "cardPackOfferClaimResp", cardPackOfferClaimResp, ERR_SUCCESS,
            std::vector<CardPack>{tr::cardPack(3)}),
        msg(ID_DECK, "deckReq", deckReq, 1001),
        msg(ID_DECK, "deckResp", deckResp, 1001, std::vector<Card>{tr::card(1), tr::card(2)}),
        msg(ID_SELL_CARDS, "sellCardsReq", sellCardsReq, IdSet{5, 6, 70000}),
        msg(ID_SELL_CARDS, "sellCardsResp", sellCardsResp, ERR_SUCCESS, IdSet{5, 6}),
        msg(ID_MERGE_CARDS, "mergeCardsReq", mergeCardsReq, 5, IdSet{6, 7}),
        msg(ID_MERGE_CARDS, "mergeCardsResp", mergeCardsResp, ERR_SUCCESS, tr::card(5), std::vector<Card>{tr::card(6)}),
        msg(ID_CARD_LEVEL_UP, "cardLevelUpReq", cardLevelUpReq, 5, true),
        msg(ID_CARD_LEVEL_UP, "cardLevelUpResp", cardLevelUpResp, ERR_SUCCESS, Rewards{{RewardType::STACKS, 30}},
            tr::card(5)),
        msg(ID_USER_INFO, "userInfoReq", userInfoReq, 1002),
        msg(ID_USER_INFO, "userInfoResp", userInfoResp, LineEntry{1, 2, 3, 1002, "name", 1, 5, "team"}),
        msg(ID_CATALOG, "catalogReq", catalogReq, 1001),
        msg(ID_CATALOG, "catalogResp", catalogResp, 1001, std::vector<Card>{tr::card(1)},
            std::vector<CatalogCard>{CatalogCard{tr::cardProto(2), 1}}),
        msg(ID_TRAINING_SLOTS, "trainingSlotsReq", trainingSlotsReq),
        msg(ID_TRAINING_SLOTS, "trainingSlotsResp", trainingSlotsResp,
            TrainingSlotMap{{1, tr::trainingSlot(1)}, {2, tr::trainingSlot(2)}}),
        msg(ID_TRAIN_CARD, "trainCardReq", trainCardReq, 4001, 2),
        msg(ID_TRAIN_CARD, "trainCardResp", trainCardResp, ERR_UNAVAILABLE, 4001, 2),
        msg(ID_COLLECT_TRAIN_CARD, "collectTrainingCardReq", collectTrainingCardReq, 4001),
        msg(ID_COLLECT_TRAIN_CARD, "collectTrainingCardResp", collectTrainingCardResp, ERR_SUCCESS, 4001),
        msg(ID_UNLOCK_TRAINING_SLOT, "unlockTrainingSlotReq", unlockTrainingSlotReq, 3),
        msg(ID_UNLOCK_TRAINING_SLOT, "unlockTrainingSlotResp", unlockTrainingSlotResp, ERR_INSUFFICIENT, 3),
        msg(ID_ASSIST_TRAINING_ASK, "assistTrainingAskReq", assistTrainingAskReq),
        msg(ID_ASSIST_TRAINING_ASK, "assistTrainingAskResp", assistTrainingAskResp, ERR_SUCCESS, 1001),
        msg(ID_ASSIST_TRAINING_ASK, "assistTrainingAskResp_denied", assistTrainingAskResp, ERR_DENIED, 0),
        msg(ID_ASSIST_TRAINING_GIVE, "assistTrainingGiveReq", assistTrainingGiveReq, 1003),
        msg(ID_ASSIST_TRAINING_GIVE, "assistTrainingGiveResp", assistTrainingGiveResp, ERR_ERROR, 1003, "helper"),
        msg(ID_ASSIST_TRAINING_OUTSTANDING, "assistTrainingOutstandingReq", assistTrainingOutstandingReq),
        msg(ID_ASSIST_TRAINING_OUTSTANDING, "assistTrainingOutstandingResp", assistTrainingOutstandingResp,
            IdSet{1002, 1003}, -60, "helper"),
        msg(ID_BUY_RESOURCE, "buyResourceReq", buyResourceReq, RewardType::TICKETS, 10),
        msg(ID_BUY_RESOURCE, "buyResourceResp", buyResourceResp, RewardType::COINS, ERR_INSUFFICIENT, wallet()),
        msg(ID_AD_REWARD, "adReward", adReward, "rewarded", "shop", Rewards{{RewardType::COINS, 15}}),

        // Contests
        msg(ID_AVAILABLE_EVENTS, "availableEventsReq", availableEventsReq),
        msg(ID_AVAILABLE_EVENTS, "availableEventsResp", availableEventsResp,
            std::vector<Event>{tr::event(1), Event{}, tr::event(2)}, 513),
        msg(ID_PRESELECT, "preselectReq", preselectReq, 301),
        msg(ID_PRESELECT, "preselectResp", preselectResp, tr::event(1), LotMap{{tr::lot(1).lotId, tr::lot(1)}},
            LotMap{{tr::lot(2).lotId, tr::lot(2)}}, std::vector<Card>{tr::card(1)}, true,
            LevelWins{{UserRank::PRO, 2}, {UserRank::GOAT, 1}}),
        msg(ID_LOT_PERFORMANCES, "lotPerformancesReq", lotPerformancesReq, 501),
        msg(ID_LOT_PERFORMANCES, "lotPerformancesResp", lotPerformancesResp,
            LotChart{501, {{"2024-03-01", 1, -12}, {"2024-03-02", 0, 0}}}),
        msg(ID_REMOVE_COOLDOWN, "removeCooldownReq", removeCooldownReq, 4001),
        msg(ID_REMOVE_COOLDOWN, "removeCooldownResp", removeCooldownResp, tr::card(1), ERR_INSUFFICIENT),
        msg(ID_USER_EVENT_GAMES, "userEventGamesReq", userEventGamesReq, 301),
        msg(ID_USER_EVENT_GAMES, "userEventGamesResp", userEventGamesResp, 301,
            LevelGames{{UserRank::ROOKIE, 3}, {UserRank::MVP, 65535}}),
        msg(ID_EVENT_MATCHUPS, "eventMatchupsReq", eventMatchupsReq, 301),
        msg(ID_EVENT_MATCHUPS, "eventMatchupsResp", eventMatchupsResp, 301,
            std::vector<TimedMatchup>{{"7:30 PM", tr::matchup(1)}}),
        msg(ID_MATCHMAKE, "matchmakeReq", matchmakeReq, MatchmakeKey{301, GAME_STYLE_EXHIBITION, 0}, IdSet{1, 2},
            IdSet{-1}, UserRank::ELITE),
        msg(ID_MATCHMAKE, "matchmakeResp", matchmakeResp, ERR_UNAVAILABLE,
            GameGroup{tr::waitingUser(1), tr::waitingUser(2)}),
        msg(ID_MATCHMAKE_LEAVE, "matchmakeLeave", matchmakeLeave),
        msg(ID_GAME_START, "startGame", startGame, tr::game()),
        msg(ID_GAME_OVER, "gameOver", gameOver),
        msg(ID_ENERGY_CHANGE, "energyChange", energyChange, EnergyChange{1001, 7}),
        msg(ID_LOT_CHANGES, "lotChanges", lotChanges, LotChanges{{1}, {2, 3}, {4}, {5, 70000}}),
        msg(ID_POWERUP_CHANGES, "powerupChanges", powerupChanges,
            std::vector<UserPowerup>{{1001, PowerupType::FREEZEOUT}, {1002, PowerupType::SHIELD}}),
        msg(ID_LOT_TIME_REMAINING, "lotTimeRemaining", lotTimeRemaining, 501, 15000),
        msg(ID_BID, "bidReq", bidReq, 501, 36),
        msg(ID_BID, "bidResp", bidResp, BidRespCode::ACCEPTED, 1001, 501, 36, 41),
        msg(ID_BID, "bidResp_refused", bidResp, static_cast<BidRespCode>(3), 1002, 501, 36, 0),
        msg(ID_PLAY_POWERUP, "playPowerupReq", playPowerupReq, PowerupType::PICKPOCKET, 1002),
        msg(ID_PLAY_POWERUP, "playPowerupResp", playPowerupResp, 1001, PowerupResp::PLAYED_NO_EFFECT,
            PowerupType::SLOWMO, 600, PowerupType::BOOST),
        msg(ID_PLAY_POWERUP, "playPowerupResp_refused", playPowerupResp, 1001, PowerupResp::REFUSED,
            PowerupType::SLOWMO, 0, PowerupType::NONE),
        msg(ID_OFFLINE_GAME, "offlineGameReq", offlineGameReq, MatchmakeKey{301, GAME_STYLE_HEAD_TO_HEAD, 0},
            UserRank::HOF),
        msg(ID_OFFLINE_GAME, "offlineGameResp", offlineGameResp, tr::game(),
            std::vector<TimedMatchup>{{"8:00 PM", tr::matchup(2)}},
            LotPerformances{{501, {{"2024-03-01", 1, 5}}}, {502, {}}}),
        msg(ID_SAVE_OFFLINE_GAME, "saveOfflineGameReq", saveOfflineGameReq, tr::game(), true),
        msg(ID_SAVE_OFFLINE_GAME, "saveOfflineGameResp", saveOfflineGameResp, ERR_SUCCESS, 12),
        msg(ID_GAME_SUMMARY, "gameSummaryReq", gameSummaryReq, 61),
        msg(ID_GAME_SUMMARY, "gameSummaryResp", gameSummaryResp, tr::gameSummary(1)),
        msg(ID_POSSIBLE_EVENT_TROPHIES_DEPRECATED, "possibleEventTrophiesReq", possibleEventTrophiesReq, 301),
        msg(ID_POSSIBLE_EVENT_TROPHIES_DEPRECATED, "possibleEventTrophiesResp", possibleEventTrophiesResp, 3, 4),
        msg(ID_POST_GAME_BONUS, "postGameBonusReq", postGameBonusReq, 61, 2),

        // Teams, chat, leaderboards, tournaments
        msg(ID_LEADERBOARD, "leaderboardReq", leaderboardReq, true),
        msg(ID_TEAM_LEADERBOARD, "teamLeaderboardReq", teamLeaderboardReq, true),
        msg(ID_TEAM_DETAILS, "teamDetailsReq", teamDetailsReq),
        msg(ID_LINE_ENTRIES, "lineEntriesResp", lineEntriesResp,
            std::vector<LineEntry>{{1, 2, 3, 4, "a", 1, 5, "b"}, {6, 0, 7, 8, "c", 0, 0, ""}}),
        msg(ID_TEAM_SEARCH, "teamSearchReq", teamSearchReq, "squad"),
        msg(ID_TEAM_SEARCH, "teamSearchResp", teamSearchResp, std::vector<Team>{tr::team(1), tr::team(2)}),
        msg(ID_TEAM_CREATE, "teamCreateReq", teamCreateReq, "squad", 4),
        msg(ID_TEAM_CREATE, "teamCreateResp", teamCreateResp, ERR_ALREADY, tr::user(1)),
        msg(ID_TEAM_CHANGE, "teamChangeReq", teamChangeReq, 11),
        msg(ID_TEAM_CHANGE, "teamChangeResp", teamChangeResp, ERR_SUCCESS, tr::user(2)),
        msg(ID_KICK_TEAMMATE, "kickTeammateReq", kickTeammateReq, 11, 1003),
        msg(ID_KICK_TEAMMATE, "kickTeammateResp", kickTeammateResp, ERR_DENIED),
        msg(ID_FACEBOOK_FRIENDS_INFO, "facebookFriendsInfoReq", facebookFriendsInfoReq,
            std::vector<std::uint64_t>{1ULL << 40, 7}),
        msg(ID_FACEBOOK_FRIENDS_INFO, "facebookFriendsInfoResp", facebookFriendsInfoResp,
            std::map<std::uint64_t, LineEntry>{{1ULL << 40, LineEntry{1, 2, 3, 4, "a", 1, 5, "b"}}}),
        msg(ID_CHAT_MSG, "chatMsgReq", chatMsgReq, "hello", 98u, 11),
        msg(ID_CHAT_MSG, "chatMsgResp", chatMsgResp, 1700000000000ULL, std::vector<ChatMsg>{tr::chatMsg()}, 11),
        msg(ID_USER_REPORT, "userReportReq", userReportReq, tr::chatMsg(), 11),
        msg(ID_USER_REPORT, "userReportResp", userReportResp, ERR_SUCCESS, tr::chatMsg(), 11),
        msg(ID_ADMIN, "admin", admin, kAdminMuteUser),
        msg(ID_UNKNOWN, "admin_deleteChatMsgReq", admin_deleteChatMsgReq, 99u, 11),
        msg(ID_UNKNOWN, "admin_muteUserReq", admin_muteUserReq, 1003),
        msg(ID_UNKNOWN, "admin_dashboardReq", admin_dashboardReq, true),
        msg(ID_UNKNOWN, "admin_dashboardResp", admin_dashboardResp, DurationStatsMap{{"login", {{{1, 2, 3, 4, 5}}}}},
            DurationStatsMap{}, NetworkStatsMap{{"in", {{{6, 7, 8, 9, 10}}}}}, NetworkStatsMap{{"out", {}}}),
        msg(ID_AVAILABLE_TOURNAMENT, "availableTournamentReq", availableTournamentReq, true),
        msg(ID_AVAILABLE_TOURNAMENT, "availableTournamentResp", availableTournamentResp, tr::tournament(), 3600),
        msg(ID_TOURNAMENT_PRIZES, "getTournamentPrizesReq", getTournamentPrizesReq, 8),
        msg(ID_TOURNAMENT_PRIZES, "getTournamentPrizesResp", getTournamentPrizesResp,
            std::vector<TournamentPrize>{{tr::cardPrize(), 1, 3}, {tr::currencyPrize(RewardType::COINS, 9), 2, 10}}),
        msg(ID_USER_TOURNAMENT_PRIZES, "getUserTournamentPrizesReq", getUserTournamentPrizesReq, 8),
        msg(ID_USER_TOURNAMENT_PRIZES, "getUserTournamentPrizesResp", getUserTournamentPrizesResp,
            std::vector<TournamentPrize>{{tr::packPrize(CardPackType::RARE, 2), 1, 3}}, 17),
        msg(ID_TOURNAMENT_LEADERBOARD, "tournamentLeaderboardReq", tournamentLeaderboardReq, 8, true),
        msg(ID_TOURNAMENT_LINE_ENTRIES, "tournamentLineEntriesResp", tournamentLineEntriesResp,
            std::vector<TournamentLineEntry>{{10, 1, 1001, "a"}, {9, 2, 1002, "b"}}),
        msg(ID_COLLECT_TOURNAMENT_PRIZE, "collectTournamentPrizeReq", collectTournamentPrizeReq, 8),
        msg(ID_COLLECT_TOURNAMENT_PRIZE, "collectTournamentPrizeResp", collectTournamentPrizeResp, ERR_SUCCESS,
            std::vector<CollectedPrize>{collected(tr::cardPrize()), collected(tr::packPrize(CardPackType::EPIC, 1)),
                                        collected(tr::currencyPrize(RewardType::STACKS, 20))},
            3),
        msg(ID_COLLECT_TOURNAMENT_PRIZE, "collectTournamentPrizeResp_error", collectTournamentPrizeResp, ERR_ERROR,
            std::vector<CollectedPrize>{}, 3),
        msg(ID_LAST_COMPLETED_TOURNAMENT, "lastCompletedTournamentReq", lastCompletedTournamentReq),
        msg(ID_LAST_COMPLETED_TOURNAMENT, "lastCompletedTournamentResp", lastCompletedTournamentResp, 8, "2024-02-28"),
    };
}

TEST(SerializerMessages, EveryMessageStampsItsIdAndReadsBackWhatWasWritten) {
    // An empty string means success, so a failure prints the reason next to the label, and the
    // loop still goes on to the other messages.
    for (const MessageCase& c : allMessages()) EXPECT_EQ(c.roundTrip(), "") << c.label;
}

// Each reply reader of the dump and fuzz tools has a sample here; the samples are also the fuzz
// seeds: "<label>" holds the id byte, then the payload. Set REPLY_SEED_DIR to the corpus folder
// to refresh the committed seeds.
TEST(SerializerMessages, EveryReplyReaderHasASampleWhichBecomesAFuzzSeed) {
    const char* dirVar = std::getenv("REPLY_SEED_DIR");
    // The fallback is relative to the working directory, so a run without the variable writes its
    // seeds below the place where the test was started.
    const std::filesystem::path dir = dirVar != nullptr ? dirVar : "reply_seeds";
    // An existing folder is fine; a failure to create it throws, which ends this test at once.
    // Files already in it stay, apart from those with a label written below.
    std::filesystem::create_directories(dir);
    const std::vector<MessageCase> cases = allMessages();
    std::set<std::uint8_t> ids;
    forEachReplyReader([&](const auto& reader) {
        // insert reports false in second when the id was there already. The cast to int prints the
        // id as a number, since a uint8_t would be streamed as a character.
        EXPECT_TRUE(ids.insert(reader.id()).second) << reader.name << " shares id " << int(reader.id());
        int samples = 0;
        for (const MessageCase& c : cases) {
            // The pointer form of any_cast gives null on a different type instead of throwing.
            // decltype of the member names its declared type, without the const of reader, so it
            // matches what msg stored.
            const auto* fn = std::any_cast<decltype(reader.serialize)>(&c.function);
            // The type alone does not settle it: lineupsResp, inProgressResp and resultsResp have
            // the same signature, so the addresses are compared as well. The null check must come
            // first, because fn is dereferenced after it. A function that no reader holds, such as
            // homeReq, is passed over and gets no seed.
            if (fn == nullptr || *fn != reader.serialize) continue;
            ++samples;
            const torvinet::packet p = c.written();
            // The reader's id came from a message of defaults and this one from the sample's
            // values, so the stamp may not depend on the fields.
            EXPECT_EQ(p.id, reader.id()) << c.label;
            // Opening truncates a seed of the same name, so a repeated run refreshes the files
            // rather than adding to them. Binary mode keeps a byte 0x0A from being turned into two
            // bytes on platforms that translate line ends.
            std::ofstream seed(dir / c.label, std::ios::binary);
            // The id goes first because bytes does not contain it, and without it nothing in the
            // file would tell which reader the rest belongs to.
            seed.put(static_cast<char>(p.id));
            // A message without a payload leaves a seed of one byte, the id alone.
            seed.write(reinterpret_cast<const char*>(p.bytes.data()), static_cast<std::streamsize>(p.bytes.size()));
            // Also false when the file could not be opened, for instance because a label holds a
            // character that the file system rejects.
            EXPECT_TRUE(seed.good()) << c.label;
        }
        // Several samples are welcome and each gives its own seed, but a reader with none fails
        // here, which is the reminder to add a row to allMessages.
        EXPECT_GT(samples, 0) << reader.name << " has no sample";
    });
}

}  // namespace
