/*
 * Ties the serializer function of each listed server message to a name and to the names of its
 * fields, so a tool can handle them all with one generic piece of code. replyReader deduces the
 * field types from the function's signature and builds a ReplyReader, whose tuple type holds one
 * value per field. forEachReplyReader hands these readers one after another to a visitor, which
 * may read a payload into such a tuple, write one out or ask for the id. Nothing is kept between
 * calls: the table exists only as that sequence of visits.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"

// The reader of every message that the server sends, with the names of its fields, for the tools
// that take raw payloads apart (the capture dump, the reply fuzzer, their seeds). Header-only:
// each tool instantiates what it does with the values.
namespace Serializer {

// Fields are the plain value types, without the reference that the function takes them by. Each
// must be default constructible for id(), and the tuple, the function's parameters and fieldNames
// share one order.
template <class... Fields>
struct ReplyReader {
    using Values = std::tuple<Fields...>;

    std::string_view name;
    void (*serialize)(bool, torvinet::packet&, Fields&...);
    std::array<std::string_view, sizeof...(Fields)> fieldNames;

    // std::apply unpacks the tuple into references to its elements, so the function fills the
    // caller's tuple in place. Start from a fresh Values{}, so that a field which does not travel,
    // such as secondsLeft on a refusal, holds a default and nothing from an earlier packet.
    void read(torvinet::packet& p, Values& values) const {
        std::apply([&](Fields&... v) { serialize(false, p, v...); }, values);
    }
    // Values is not const here because the serializers take their fields by plain reference, even
    // when writing.
    void write(torvinet::packet& p, Values& values) const {
        std::apply([&](Fields&... v) { serialize(true, p, v...); }, values);
    }
    // The id the function stamps, so that the id is stated in one place only.
    std::uint8_t id() const {
        torvinet::packet p;
        // The braces zero the plain values, so codes start as 0, which is ERR_SUCCESS, and the
        // containers start empty.
        Values values{};
        // A complete default message is serialized to get at the stamp, and its payload is thrown
        // away with the packet. Each call repeats that work, so keep the result if it is needed
        // often.
        write(p, values);
        return p.id;
    }
};

// Only the function pointer takes part in deducing Fields: type_identity_t keeps fieldNames out of
// it, so a plain braced list can be passed. For lineupsResp the pack becomes EventSummary, int32_t
// and bool, and the array gets size 3. Too many names do not compile; too few do, and leave the
// last ones empty. The function must not have an overload of the same shape, or the deduction
// fails.
template <class... Fields>
ReplyReader<Fields...> replyReader(std::string_view name, void (*serialize)(bool, torvinet::packet&, Fields&...),
                                   std::type_identity_t<std::array<std::string_view, sizeof...(Fields)>> fieldNames) {
    return {name, serialize, fieldNames};
}

// Calls `visit` with each reply reader, one per message id.
template <class Visit>
void forEachReplyReader(Visit&& visit) {
    // Connection, sign-in and account
    visit(replyReader("version", version, {"version"}));
    // Each reader is a temporary, and its type depends on the fields, so the visitor has to be
    // generic, such as a lambda taking const auto&, and must copy a reader it wants to keep past
    // its call.
    visit(replyReader("status", status, {"text"}));
    visit(replyReader("loginResp", loginResp, {"code", "user", "token"}));
    visit(replyReader("createAccountResp", createAccountResp, {"code", "user", "token"}));
    visit(replyReader("linkAccountResp", linkAccountResp, {"code"}));
    visit(replyReader("linkedAccountsResp", linkedAccountsResp, {"unused", "facebookLinked", "googleLinked"}));
    visit(replyReader("matchmakeInvite", matchmakeInvite,
                      {"code", "inviterId", "inviterName", "value", "period", "key"}));
    visit(replyReader("notification", notification, {"notification"}));
    visit(replyReader("updateUserAvatarResp", updateUserAvatarResp, {"code", "avatar"}));
    visit(replyReader("updateUsernameResp", updateUsernameResp, {"code", "name"}));

    // Home, giveaway, card packs, deck and economy
    visit(replyReader("homeResp", homeResp,
                      {"wallet", "summary", "freeCoinsBase", "events", "packSlots", "trainingDuration",
                       "trainingSecondsLeft", "finishedEvents", "prizeTournamentId", "flag"}));
    visit(replyReader("homeSummaryDetailsResp", homeSummaryDetailsResp, {"details"}));
    visit(replyReader("lineupsResp", lineupsResp, {"summary", "index", "flag"}));
    visit(replyReader("inProgressResp", inProgressResp, {"summary", "index", "flag"}));
    visit(replyReader("resultsResp", resultsResp, {"summary", "index", "flag"}));
    visit(replyReader("gameBet", gameBet, {"gameId", "bet"}));
    visit(replyReader("freeCoinsClaimResp", freeCoinsClaimResp, {"granted"}));
    // The slot id stands before the code here, so a tool cannot assume that a code is the first
    // field.
    visit(replyReader("unlockCardPackSlotResp", unlockCardPackSlotResp, {"slotId", "code", "secondsLeft"}));
    visit(replyReader("collectCardPackSlotResp", collectCardPackSlotResp, {"slotId", "code", "packs"}));
    visit(replyReader("cardPacksResp", cardPacksResp, {"packs"}));
    visit(
        replyReader("giveawayStateResp", giveawayStateResp, {"prizes", "daysClaimed", "canClaim", "daysLeft", "date"}));
    // The prize decides which tail follows: the packs, the card or neither. The names cover both
    // because the tuple has a place for each parameter.
    visit(replyReader("giveawayClaimResp", giveawayClaimResp, {"code", "prize", "packs", "card"}));
    visit(replyReader("buyCardPackResp", buyCardPackResp, {"code", "packs"}));
    visit(replyReader("numCardsResp", numCardsResp, {"count"}));
    visit(replyReader("cardPackOffersResp", cardPackOffersResp, {"offers"}));
    visit(replyReader("cardPackOfferClaimResp", cardPackOfferClaimResp, {"code", "packs"}));
    visit(replyReader("deckResp", deckResp, {"userId", "cards"}));
    visit(replyReader("sellCardsResp", sellCardsResp, {"code", "soldIds"}));
    visit(replyReader("mergeCardsResp", mergeCardsResp, {"code", "result", "cards"}));
    visit(replyReader("cardLevelUpResp", cardLevelUpResp, {"code", "price", "card"}));
    visit(replyReader("userInfoResp", userInfoResp, {"entry"}));
    visit(replyReader("catalogResp", catalogResp, {"userId", "deck", "catalog"}));
    visit(replyReader("trainingSlotsResp", trainingSlotsResp, {"slots"}));
    visit(replyReader("trainCardResp", trainCardResp, {"code", "cardId", "slotId"}));
    visit(replyReader("collectTrainingCardResp", collectTrainingCardResp, {"code", "cardId"}));
    visit(replyReader("unlockTrainingSlotResp", unlockTrainingSlotResp, {"code", "slotId"}));
    visit(replyReader("assistTrainingAskResp", assistTrainingAskResp, {"code", "userId"}));
    visit(replyReader("assistTrainingGiveResp", assistTrainingGiveResp, {"code", "userId", "text"}));
    visit(replyReader("assistTrainingOutstandingResp", assistTrainingOutstandingResp,
                      {"userIds", "secondsToNextAsk", "lastHelperName"}));
    visit(replyReader("buyResourceResp", buyResourceResp, {"type", "code", "wallet"}));

    // Contests
    visit(replyReader("availableEventsResp", availableEventsResp, {"events", "progress"}));
    visit(replyReader("preselectResp", preselectResp,
                      {"event", "upcomingLots", "startedLots", "cards", "bonusSlotFree", "levelWins"}));
    visit(replyReader("lotPerformancesResp", lotPerformancesResp, {"chart"}));
    visit(replyReader("removeCooldownResp", removeCooldownResp, {"card", "code"}));
    visit(replyReader("userEventGamesResp", userEventGamesResp, {"eventId", "games"}));
    visit(replyReader("eventMatchupsResp", eventMatchupsResp, {"eventId", "matchups"}));
    visit(replyReader("matchmakeResp", matchmakeResp, {"code", "group"}));
    visit(replyReader("startGame", startGame, {"game"}));
    visit(replyReader("gameOver", gameOver, {}));
    visit(replyReader("energyChange", energyChange, {"change"}));
    visit(replyReader("lotChanges", lotChanges, {"changes"}));
    visit(replyReader("powerupChanges", powerupChanges, {"ended"}));
    visit(replyReader("lotTimeRemaining", lotTimeRemaining, {"lotId", "millisecondsLeft"}));
    visit(replyReader("bidResp", bidResp, {"code", "bidderId", "lotId", "amount", "nextBidPrice"}));
    visit(replyReader("playPowerupResp", playPowerupResp, {"userId", "response", "played", "value", "newOnDeck"}));
    visit(replyReader("offlineGameResp", offlineGameResp, {"game", "matchups", "performances"}));
    visit(replyReader("saveOfflineGameResp", saveOfflineGameResp, {"code", "matchNumber"}));
    visit(replyReader("gameSummaryResp", gameSummaryResp, {"summary"}));
    visit(replyReader("possibleEventTrophiesResp", possibleEventTrophiesResp, {"first", "second"}));

    // Teams, chat, leaderboards, tournaments
    visit(replyReader("lineEntriesResp", lineEntriesResp, {"entries"}));
    visit(replyReader("teamSearchResp", teamSearchResp, {"teams"}));
    visit(replyReader("teamCreateResp", teamCreateResp, {"code", "user"}));
    visit(replyReader("teamChangeResp", teamChangeResp, {"code", "user"}));
    visit(replyReader("kickTeammateResp", kickTeammateResp, {"code"}));
    visit(replyReader("facebookFriendsInfoResp", facebookFriendsInfoResp, {"friends"}));
    visit(replyReader("chatMsgResp", chatMsgResp, {"serverTime", "messages", "teamId"}));
    visit(replyReader("userReportResp", userReportResp, {"code", "reported", "teamId"}));
    visit(replyReader("availableTournamentResp", availableTournamentResp, {"tournament", "secondsToFreePlay"}));
    visit(replyReader("getTournamentPrizesResp", getTournamentPrizesResp, {"prizes"}));
    visit(replyReader("getUserTournamentPrizesResp", getUserTournamentPrizesResp, {"prizes", "rank"}));
    visit(replyReader("tournamentLineEntriesResp", tournamentLineEntriesResp, {"entries"}));
    visit(replyReader("collectTournamentPrizeResp", collectTournamentPrizeResp, {"code", "prizes", "rank"}));
    // A new reply needs a line here and a sample in the round-trip test, which fails for a reader
    // without one and for two readers that share an id.
    visit(replyReader("lastCompletedTournamentResp", lastCompletedTournamentResp, {"tournamentId", "endDate"}));
}

}  // namespace Serializer
