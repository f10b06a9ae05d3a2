#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/serializer_messages_common.hpp"
#include "protocol/serializer_records.hpp"

// Messages of the home screen, the daily giveaway, card packs and offers, the deck, training and
// the shop. Each takes (write, packet, fields) and stamps its id. "On success" marks fields that
// travel only after ERR_SUCCESS; the others follow whatever the code.
namespace Serializer {

// 44. The training seconds left travel only when the training duration is not 0.
void homeReq(bool write, torvinet::packet& p);
void homeResp(bool write, torvinet::packet& p, Rewards& wallet, HomeSummary& summary, std::int64_t& freeCoinsBase,
              std::vector<Event>& events, std::vector<CardPackSlot>& packSlots, std::uint16_t& trainingDuration,
              std::int64_t& trainingSecondsLeft, EventSummaries& finishedEvents, std::int32_t& prizeTournamentId,
              bool& flag);
// 36
void homeSummaryDetailsReq(bool write, torvinet::packet& p, SummaryPage& page, std::int32_t& key);
void homeSummaryDetailsResp(bool write, torvinet::packet& p, HomeSummaryDetails& details);
// 37, 38, 39: the summary pages 1, 2 and 3.
void lineupsReq(bool write, torvinet::packet& p, std::int32_t& count, std::int32_t& firstIndex);
void inProgressReq(bool write, torvinet::packet& p, std::int32_t& count, std::int32_t& firstIndex);
void resultsReq(bool write, torvinet::packet& p, std::int32_t& count, std::int32_t& firstIndex);
void lineupsResp(bool write, torvinet::packet& p, EventSummary& summary, std::int32_t& index, bool& flag);
void inProgressResp(bool write, torvinet::packet& p, EventSummary& summary, std::int32_t& index, bool& flag);
void resultsResp(bool write, torvinet::packet& p, EventSummary& summary, std::int32_t& index, bool& flag);
// 72, the same body both ways.
void gameBet(bool write, torvinet::packet& p, std::int32_t& gameId, std::int32_t& bet);
// 99
void freeCoinsClaimReq(bool write, torvinet::packet& p);
void freeCoinsClaimResp(bool write, torvinet::packet& p, Rewards& granted);
// 100: the seconds left on success.
void unlockCardPackSlotReq(bool write, torvinet::packet& p, std::int32_t& slotId);
void unlockCardPackSlotResp(bool write, torvinet::packet& p, std::int32_t& slotId, ErrorCode& code,
                            std::int64_t& secondsLeft);
// 101: the packs on success.
void collectCardPackSlotReq(bool write, torvinet::packet& p, std::int32_t& slotId);
void collectCardPackSlotResp(bool write, torvinet::packet& p, std::int32_t& slotId, ErrorCode& code,
                             std::vector<CardPack>& packs);
// 102: answered by message 53.
void openCardPackSlotNowReq(bool write, torvinet::packet& p, std::int32_t& slotId);
// 53, server to client. The client reads it with the record function cardPacks.
void cardPacksResp(bool write, torvinet::packet& p, std::vector<CardPack>& packs);

// 45
void giveawayStateReq(bool write, torvinet::packet& p, std::string& localDate);
void giveawayStateResp(bool write, torvinet::packet& p, std::vector<AnyPrize>& prizes, std::uint8_t& daysClaimed,
                       bool& canClaim, std::uint8_t& daysLeft, std::string& date);
// 46: on success the prize, then a Card for a card prize or the packs for a pack prize.
void giveawayClaimReq(bool write, torvinet::packet& p, std::string& localDate);
void giveawayClaimResp(bool write, torvinet::packet& p, ErrorCode& code, AnyPrize& prize, std::vector<CardPack>& packs,
                       Card& card);

// 55: the packs follow whatever the code.
void buyCardPackReq(bool write, torvinet::packet& p, std::int32_t& activePeriod, CardPackType& type);
void buyCardPackResp(bool write, torvinet::packet& p, ErrorCode& code, std::vector<CardPack>& packs);
// 63
void numCardsReq(bool write, torvinet::packet& p);
void numCardsResp(bool write, torvinet::packet& p, std::uint16_t& count);
// 87
void cardPackOffersReq(bool write, torvinet::packet& p);
void cardPackOffersResp(bool write, torvinet::packet& p, std::vector<CardPackOffer>& offers);
// 88: the packs on success; the code may also be 9, the deck is full.
void cardPackOfferClaimReq(bool write, torvinet::packet& p, std::int32_t& offerId);
void cardPackOfferClaimResp(bool write, torvinet::packet& p, ErrorCode& code, std::vector<CardPack>& packs);

// 54
void deckReq(bool write, torvinet::packet& p, std::int32_t& userId);
void deckResp(bool write, torvinet::packet& p, std::int32_t& userId, std::vector<Card>& cards);
// 57: the ids sold on success.
void sellCardsReq(bool write, torvinet::packet& p, IdSet& cardIds);
void sellCardsResp(bool write, torvinet::packet& p, ErrorCode& code, IdSet& soldIds);
// 58: the resulting card and a card list on success.
void mergeCardsReq(bool write, torvinet::packet& p, std::int32_t& keptCardId, IdSet& mergedIds);
void mergeCardsResp(bool write, torvinet::packet& p, ErrorCode& code, Card& result, std::vector<Card>& cards);
// 60: the price taken and the card on success.
void cardLevelUpReq(bool write, torvinet::packet& p, std::int32_t& cardId, bool& paidInStacks);
void cardLevelUpResp(bool write, torvinet::packet& p, ErrorCode& code, Rewards& price, Card& card);
// 62
void userInfoReq(bool write, torvinet::packet& p, std::int32_t& userId);
void userInfoResp(bool write, torvinet::packet& p, LineEntry& entry);
// 92
void catalogReq(bool write, torvinet::packet& p, std::int32_t& userId);
void catalogResp(bool write, torvinet::packet& p, std::int32_t& userId, std::vector<Card>& deck,
                 std::vector<CatalogCard>& catalog);

// 66
void trainingSlotsReq(bool write, torvinet::packet& p);
void trainingSlotsResp(bool write, torvinet::packet& p, TrainingSlotMap& slots);
// 67, 68, 75: the values follow whatever the code.
void trainCardReq(bool write, torvinet::packet& p, std::int32_t& cardId, std::int32_t& slotId);
void trainCardResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& cardId, std::int32_t& slotId);
void collectTrainingCardReq(bool write, torvinet::packet& p, std::int32_t& cardId);
void collectTrainingCardResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& cardId);
void unlockTrainingSlotReq(bool write, torvinet::packet& p, std::int32_t& slotId);
void unlockTrainingSlotResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& slotId);
// 69: the user id on success.
void assistTrainingAskReq(bool write, torvinet::packet& p);
void assistTrainingAskResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& userId);
// 70
void assistTrainingGiveReq(bool write, torvinet::packet& p, std::int32_t& userId);
void assistTrainingGiveResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& userId, std::string& text);
// 71
void assistTrainingOutstandingReq(bool write, torvinet::packet& p);
void assistTrainingOutstandingResp(bool write, torvinet::packet& p, IdSet& userIds, std::int64_t& secondsToNextAsk,
                                   std::string& lastHelperName);

// 56: the type comes before the code; the wallet follows whatever the code.
void buyResourceReq(bool write, torvinet::packet& p, RewardType& wanted, std::int32_t& amount);
void buyResourceResp(bool write, torvinet::packet& p, RewardType& type, ErrorCode& code, Rewards& wallet);
// 74, client to server.
void adReward(bool write, torvinet::packet& p, std::string& adName, std::string& placement, Rewards& granted);

}  // namespace Serializer
