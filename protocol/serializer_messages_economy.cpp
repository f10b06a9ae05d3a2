/*
 * Lays out the payloads for the home screen, card packs, giveaways, cards, training and purchases,
 * reading and writing through one sequence of calls. Plain values go through message() or field(),
 * while records and lists go to serialisers of their own, after the id is stamped. Replies fall
 * into two groups: some stop after a failed result code, others send their remaining values
 * whatever it says. Both ends have to agree on the group, since no length or tag in these calls
 * marks a left-out part. A reader's variables for skipped parts keep their earlier contents.
 */
#include "protocol/serializer_messages_economy.hpp"

namespace Serializer {

namespace {

// One layout for the lineups, in-progress and results pages, which differ only in id. A change
// here changes three messages at once.
void summaryPageResp(bool write, torvinet::packet& p, MessageID id, EventSummary& summary, std::int32_t& index,
                     bool& flag) {
    message(write, p, id);
    eventSummary(write, p, summary);
    field(write, p, index);
    field(write, p, flag);
}

// A result code, then the packs: on success only, or whatever the code.
void codeAndPacks(bool write, torvinet::packet& p, MessageID id, ErrorCode& code, std::vector<CardPack>& packs,
                  bool onSuccessOnly) {
    message(write, p, id, code);
    // With onSuccessOnly a refusal is the code alone; without it the pack list follows even then.
    // The flag is not on the wire, so it has to be the same constant for reading and writing.
    if (onSuccessOnly && code != ERR_SUCCESS) return;
    cardPacks(write, p, packs);
}

}  // namespace

void homeReq(bool write, torvinet::packet& p) { message(write, p, ID_HOME); }

// The longest payload here, and one without a result code. Each part begins where the one before
// it ended, so adding or moving a field shifts everything after it on both ends.
void homeResp(bool write, torvinet::packet& p, Rewards& wallet, HomeSummary& summary, std::int64_t& freeCoinsBase,
              std::vector<Event>& events, std::vector<CardPackSlot>& packSlots, std::uint16_t& trainingDuration,
              std::int64_t& trainingSecondsLeft, EventSummaries& finishedEvents, std::int32_t& prizeTournamentId,
              bool& flag) {
    message(write, p, ID_HOME);
    rewards(write, p, wallet);
    homeSummary(write, p, summary);
    field(write, p, freeCoinsBase);
    vector(write, p, events, event);
    cardPackSlots(write, p, packSlots);
    field(write, p, trainingDuration);
    // A duration of 0 means that no seconds follow and the finished events come next. The duration
    // has to be serialised first, because a reader decides from the value it has just received;
    // trainingSecondsLeft then keeps the caller's value.
    if (trainingDuration != 0) field(write, p, trainingSecondsLeft);
    eventSummaries(write, p, finishedEvents);
    field(write, p, prizeTournamentId);
    field(write, p, flag);
}

void homeSummaryDetailsReq(bool write, torvinet::packet& p, SummaryPage& page, std::int32_t& key) {
    message(write, p, ID_HOME_SUMMARY_DETAILS, page, key);
}

void homeSummaryDetailsResp(bool write, torvinet::packet& p, HomeSummaryDetails& details) {
    message(write, p, ID_HOME_SUMMARY_DETAILS);
    homeSummaryDetails(write, p, details);
}

// The count goes before the first index. Both are the same type, so swapped arguments would
// compile and ask for the wrong page.
void lineupsReq(bool write, torvinet::packet& p, std::int32_t& count, std::int32_t& firstIndex) {
    message(write, p, ID_LINEUPS, count, firstIndex);
}

void inProgressReq(bool write, torvinet::packet& p, std::int32_t& count, std::int32_t& firstIndex) {
    message(write, p, ID_INPROGRESS, count, firstIndex);
}

void resultsReq(bool write, torvinet::packet& p, std::int32_t& count, std::int32_t& firstIndex) {
    message(write, p, ID_RESULTS, count, firstIndex);
}

void lineupsResp(bool write, torvinet::packet& p, EventSummary& summary, std::int32_t& index, bool& flag) {
    summaryPageResp(write, p, ID_LINEUPS, summary, index, flag);
}

void inProgressResp(bool write, torvinet::packet& p, EventSummary& summary, std::int32_t& index, bool& flag) {
    summaryPageResp(write, p, ID_INPROGRESS, summary, index, flag);
}

void resultsResp(bool write, torvinet::packet& p, EventSummary& summary, std::int32_t& index, bool& flag) {
    summaryPageResp(write, p, ID_RESULTS, summary, index, flag);
}

void gameBet(bool write, torvinet::packet& p, std::int32_t& gameId, std::int32_t& bet) {
    message(write, p, ID_GAME_BET, gameId, bet);
}

void freeCoinsClaimReq(bool write, torvinet::packet& p) { message(write, p, ID_FREE_COINS_CLAIM); }

// There is no result code in this reply, so the handling of cut codes does not apply; the amounts
// are its whole content.
void freeCoinsClaimResp(bool write, torvinet::packet& p, Rewards& granted) {
    message(write, p, ID_FREE_COINS_CLAIM);
    rewards(write, p, granted);
}

void unlockCardPackSlotReq(bool write, torvinet::packet& p, std::int32_t& slotId) {
    message(write, p, ID_UNLOCK_CARD_PACK_SLOT, slotId);
}

void unlockCardPackSlotResp(bool write, torvinet::packet& p, std::int32_t& slotId, ErrorCode& code,
                            std::int64_t& secondsLeft) {
    // The slot id comes before the code and is sent for refusals too, so the reader knows which
    // slot was refused. That order rules out replyOnSuccess, which puts the code first.
    message(write, p, ID_UNLOCK_CARD_PACK_SLOT, slotId, code);
    if (code != ERR_SUCCESS) return;
    field(write, p, secondsLeft);
}

void collectCardPackSlotReq(bool write, torvinet::packet& p, std::int32_t& slotId) {
    message(write, p, ID_COLLECT_CARD_PACK_SLOT, slotId);
}

void collectCardPackSlotResp(bool write, torvinet::packet& p, std::int32_t& slotId, ErrorCode& code,
                             std::vector<CardPack>& packs) {
    message(write, p, ID_COLLECT_CARD_PACK_SLOT, slotId);
    // Stamps the id a second time, which adds no bytes; the slot id written above stays in front
    // of the code. The two ids must stay equal, since the later one is what the packet keeps.
    codeAndPacks(write, p, ID_COLLECT_CARD_PACK_SLOT, code, packs, true);
}

void openCardPackSlotNowReq(bool write, torvinet::packet& p, std::int32_t& slotId) {
    message(write, p, ID_OPEN_CARD_PACK_SLOT_NOW, slotId);
}

void cardPacksResp(bool write, torvinet::packet& p, std::vector<CardPack>& packs) {
    message(write, p, ID_CARD_PACKS);
    cardPacks(write, p, packs);
}

void giveawayStateReq(bool write, torvinet::packet& p, std::string& localDate) {
    message(write, p, ID_GIVEAWAY_STATE, localDate);
}

void giveawayStateResp(bool write, torvinet::packet& p, std::vector<AnyPrize>& prizes, std::uint8_t& daysClaimed,
                       bool& canClaim, std::uint8_t& daysLeft, std::string& date) {
    message(write, p, ID_GIVEAWAY_STATE);
    vector(write, p, prizes, anyPrize);
    // daysClaimed and daysLeft have the same type and stand on either side of canClaim, so
    // exchanging them would compile and still swap their meaning on the wire.
    sequence(write, p, daysClaimed, canClaim, daysLeft, date);
}

void giveawayClaimReq(bool write, torvinet::packet& p, std::string& localDate) {
    message(write, p, ID_GIVEAWAY_CLAIM, localDate);
}

void giveawayClaimResp(bool write, torvinet::packet& p, ErrorCode& code, AnyPrize& prize, std::vector<CardPack>& packs,
                       Card& card) {
    message(write, p, ID_GIVEAWAY_CLAIM, code);
    if (code != ERR_SUCCESS) return;
    // Has to come before prizeGoods, which looks at the prize to choose between a card, packs and
    // nothing. A reader that called them the other way round would choose by the caller's old
    // prize.
    anyPrize(write, p, prize);
    // At most one of card and packs is serialised; the other is left as it was. The parameter
    // named card hides the serialiser of that name inside this function.
    prizeGoods(write, p, prize, card, packs);
}

void buyCardPackReq(bool write, torvinet::packet& p, std::int32_t& activePeriod, CardPackType& type) {
    message(write, p, ID_BUY_CARD_PACK, activePeriod, type);
}

void buyCardPackResp(bool write, torvinet::packet& p, ErrorCode& code, std::vector<CardPack>& packs) {
    // Unlike the slot and offer replies, this one sends the pack list on failure as well, so a
    // refused purchase is still longer than its code.
    codeAndPacks(write, p, ID_BUY_CARD_PACK, code, packs, false);
}

void numCardsReq(bool write, torvinet::packet& p) { message(write, p, ID_NUM_CARDS); }

void numCardsResp(bool write, torvinet::packet& p, std::uint16_t& count) { message(write, p, ID_NUM_CARDS, count); }

void cardPackOffersReq(bool write, torvinet::packet& p) { message(write, p, ID_CARDPACK_OFFERS); }

void cardPackOffersResp(bool write, torvinet::packet& p, std::vector<CardPackOffer>& offers) {
    message(write, p, ID_CARDPACK_OFFERS);
    vector(write, p, offers, cardPackOffer);
}

void cardPackOfferClaimReq(bool write, torvinet::packet& p, std::int32_t& offerId) {
    message(write, p, ID_CARDPACK_OFFER_CLAIM, offerId);
}

void cardPackOfferClaimResp(bool write, torvinet::packet& p, ErrorCode& code, std::vector<CardPack>& packs) {
    // A refused claim is the code alone, and packs is not touched.
    codeAndPacks(write, p, ID_CARDPACK_OFFER_CLAIM, code, packs, true);
}

void deckReq(bool write, torvinet::packet& p, std::int32_t& userId) { message(write, p, ID_DECK, userId); }

// The user id leads the reply, so a reader learns whose cards follow without having to remember
// its request.
void deckResp(bool write, torvinet::packet& p, std::int32_t& userId, std::vector<Card>& deck) {
    message(write, p, ID_DECK, userId);
    cards(write, p, deck);
}

// A set goes as its size and then its ids: {1} is 01 00 00 00 01, and an empty set is a single 00.
void sellCardsReq(bool write, torvinet::packet& p, IdSet& cardIds) {
    message(write, p, ID_SELL_CARDS);
    container(write, p, cardIds);
}

void sellCardsResp(bool write, torvinet::packet& p, ErrorCode& code, IdSet& soldIds) {
    message(write, p, ID_SELL_CARDS, code);
    // After a refusal soldIds still holds what the caller put in, so the code has to be looked at
    // before the ids are used.
    if (code != ERR_SUCCESS) return;
    container(write, p, soldIds);
}

void mergeCardsReq(bool write, torvinet::packet& p, std::int32_t& keptCardId, IdSet& mergedIds) {
    message(write, p, ID_MERGE_CARDS, keptCardId);
    container(write, p, mergedIds);
}

// On success the merged card comes first and the whole card list after it. On refusal neither is
// sent, and the caller's result and deck stay as they were.
void mergeCardsResp(bool write, torvinet::packet& p, ErrorCode& code, Card& result, std::vector<Card>& deck) {
    message(write, p, ID_MERGE_CARDS, code);
    if (code != ERR_SUCCESS) return;
    card(write, p, result);
    cards(write, p, deck);
}

void cardLevelUpReq(bool write, torvinet::packet& p, std::int32_t& cardId, bool& paidInStacks) {
    message(write, p, ID_CARD_LEVEL_UP, cardId, paidInStacks);
}

void cardLevelUpResp(bool write, torvinet::packet& p, ErrorCode& code, Rewards& price, Card& levelled) {
    message(write, p, ID_CARD_LEVEL_UP, code);
    // The guard is written out because the price and the card have serialisers of their own, while
    // replyOnSuccess would pass them on as plain fields.
    if (code != ERR_SUCCESS) return;
    rewards(write, p, price);
    card(write, p, levelled);
}

void userInfoReq(bool write, torvinet::packet& p, std::int32_t& userId) { message(write, p, ID_USER_INFO, userId); }

void userInfoResp(bool write, torvinet::packet& p, LineEntry& entry) {
    message(write, p, ID_USER_INFO);
    lineEntry(write, p, entry);
}

void catalogReq(bool write, torvinet::packet& p, std::int32_t& userId) { message(write, p, ID_CATALOG, userId); }

// Carries two lists of different element types one after the other; the cards must be read to
// their end before the catalogue can be found.
void catalogResp(bool write, torvinet::packet& p, std::int32_t& userId, std::vector<Card>& deck,
                 std::vector<CatalogCard>& catalog) {
    message(write, p, ID_CATALOG, userId);
    cards(write, p, deck);
    vector(write, p, catalog, catalogCard);
}

void trainingSlotsReq(bool write, torvinet::packet& p) { message(write, p, ID_TRAINING_SLOTS); }

void trainingSlotsResp(bool write, torvinet::packet& p, TrainingSlotMap& slots) {
    message(write, p, ID_TRAINING_SLOTS);
    trainingSlotMap(write, p, slots);
}

void trainCardReq(bool write, torvinet::packet& p, std::int32_t& cardId, std::int32_t& slotId) {
    message(write, p, ID_TRAIN_CARD, cardId, slotId);
}

// The card and slot ids follow the code even on failure, in the same order as in the request, so a
// refusal can be matched to what was asked.
void trainCardResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& cardId, std::int32_t& slotId) {
    message(write, p, ID_TRAIN_CARD, code, cardId, slotId);
}

void collectTrainingCardReq(bool write, torvinet::packet& p, std::int32_t& cardId) {
    message(write, p, ID_COLLECT_TRAIN_CARD, cardId);
}

void collectTrainingCardResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& cardId) {
    message(write, p, ID_COLLECT_TRAIN_CARD, code, cardId);
}

void unlockTrainingSlotReq(bool write, torvinet::packet& p, std::int32_t& slotId) {
    message(write, p, ID_UNLOCK_TRAINING_SLOT, slotId);
}

// The slot id is sent whatever the code, unlike the seconds left in the card pack slot reply.
void unlockTrainingSlotResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& slotId) {
    message(write, p, ID_UNLOCK_TRAINING_SLOT, code, slotId);
}

void assistTrainingAskReq(bool write, torvinet::packet& p) { message(write, p, ID_ASSIST_TRAINING_ASK); }

// The user id follows only on success, so a refused ask is one code and nothing more.
void assistTrainingAskResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& userId) {
    replyOnSuccess(write, p, ID_ASSIST_TRAINING_ASK, code, userId);
}

void assistTrainingGiveReq(bool write, torvinet::packet& p, std::int32_t& userId) {
    message(write, p, ID_ASSIST_TRAINING_GIVE, userId);
}

// In contrast to the ask, the user id and text are sent for failures too; a reader must not stop
// at the code.
void assistTrainingGiveResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& userId, std::string& text) {
    message(write, p, ID_ASSIST_TRAINING_GIVE, code, userId, text);
}

void assistTrainingOutstandingReq(bool write, torvinet::packet& p) {
    message(write, p, ID_ASSIST_TRAINING_OUTSTANDING);
}

// The size at the front of the id set tells a reader where the eight-byte wait begins; the name
// comes last.
void assistTrainingOutstandingResp(bool write, torvinet::packet& p, IdSet& userIds, std::int64_t& secondsToNextAsk,
                                   std::string& lastHelperName) {
    message(write, p, ID_ASSIST_TRAINING_OUTSTANDING);
    container(write, p, userIds);
    field(write, p, secondsToNextAsk);
    field(write, p, lastHelperName);
}

void buyResourceReq(bool write, torvinet::packet& p, RewardType& wanted, std::int32_t& amount) {
    message(write, p, ID_BUY_RESOURCE, wanted, amount);
}

// The code stands second, and message() still treats it as a result code because it goes by the
// type of each value, not by its place. A payload of 02 alone gives type 2 and ERR_UNKNOWN. The
// wallet is serialised whatever the code.
void buyResourceResp(bool write, torvinet::packet& p, RewardType& type, ErrorCode& code, Rewards& wallet) {
    message(write, p, ID_BUY_RESOURCE, type, code);
    rewards(write, p, wallet);
}

// The two strings are told apart only by their order, ad name first; the granted amounts follow
// them.
void adReward(bool write, torvinet::packet& p, std::string& adName, std::string& placement, Rewards& granted) {
    message(write, p, ID_AD_REWARD, adName, placement);
    rewards(write, p, granted);
}

}  // namespace Serializer
