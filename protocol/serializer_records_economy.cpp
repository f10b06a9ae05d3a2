/*
 * Writes and reads rewards, prizes, card packs, training slots and tournaments, using one call
 * sequence for both directions. Prizes and pack slots vary in length: a leading type or flag
 * decides which fields follow, so it has to be handled before them. The maps differ in how a read
 * treats entries already held.
 */
#include "protocol/serializer_records.hpp"

#include "foundation/log.hpp"

namespace Serializer {

// An amount already in the map wins over the one read: holding 7 coins and reading 20 leaves 7.
// Start from an empty map to get the sent amounts.
void rewards(bool write, torvinet::streambuffer& b, Rewards& v) { map(write, b, v, MapRead::keepExisting); }

void challengeRewardsMap(bool write, torvinet::streambuffer& b, ChallengeRewardsMap& v) {
    map(write, b, v, MapRead::overwrite, rewards);
}

void anyPrize(bool write, torvinet::streambuffer& b, AnyPrize& v) {
    // The prize does not store its wire type; writing works it out from the contents, and reading
    // replaces the initial CARD.
    AnyPrizeType type = write ? anyPrizeType(v) : AnyPrizeType::CARD;
    field(write, b, type);
    switch (type) {
        case AnyPrizeType::CARD:
            cardProto(write, b, v.card);
            field(write, b, v.cardExtra);
            break;
        case AnyPrizeType::PACKS:
            enumeration(write, b, v.kind);
            break;
        // Coins and stacks have the same numbers as wire type and as resource, so a type byte of
        // 0x02 becomes resource 2. Renumbering one side alone would break reading.
        case AnyPrizeType::COINS:
        case AnyPrizeType::STACKS:
            // The type names the currency; nothing more travels for it.
            if (!write) v.resource = static_cast<std::uint8_t>(type);
            break;
        // The currency itself is not sent, so the reader learns the amount but not what it is an
        // amount of.
        case AnyPrizeType::OTHER_CURRENCY:
            break;
        // This keeps the stream aligned as long as the unknown type carries nothing besides its
        // amount.
        default:
            gameLog().error("Unknown prize type {}; reading its amount only", static_cast<unsigned>(type));
            break;
    }
    field(write, b, v.amount);
}

void tournamentPrize(bool write, torvinet::streambuffer& b, TournamentPrize& v) {
    anyPrize(write, b, v.prize);
    field(write, b, v.value);
    field(write, b, v.rankBound);
}

void cardPack(bool write, torvinet::streambuffer& b, CardPack& v) {
    field(write, b, v.rank);
    field(write, b, v.type);
    rewards(write, b, v.contents);
    cards(write, b, v.cards);
}

void cardPacks(bool write, torvinet::streambuffer& b, std::vector<CardPack>& v) { vector(write, b, v, cardPack); }

void cardPackSlot(bool write, torvinet::streambuffer& b, CardPackSlot& v) {
    field(write, b, v.slotId);
    field(write, b, v.empty);
    // An empty slot is 5 bytes, the id and this flag; reading one leaves the pack and time as they
    // were.
    if (v.empty != 0) return;
    cardPack(write, b, v.pack);
    field(write, b, v.timed);
    if (v.timed == 0) return;
    field(write, b, v.time);
}

void cardPackSlots(bool write, torvinet::streambuffer& b, std::vector<CardPackSlot>& v) {
    vector(write, b, v, cardPackSlot);
}

void cardPackOffer(bool write, torvinet::streambuffer& b, CardPackOffer& v) {
    field(write, b, v.offerId);
    field(write, b, v.packCount);
    field(write, b, v.type);
    field(write, b, v.price);
    field(write, b, v.timeLeft);
    field(write, b, v.limit);
}

void trainingSlot(bool write, torvinet::streambuffer& b, TrainingSlot& v) {
    field(write, b, v.slotId);
    field(write, b, v.cost);
    field(write, b, v.duration);
    field(write, b, v.xpGain);
    field(write, b, v.cardId);
    field(write, b, v.locked);
}

// The slot id inside the record is the key. The map is not emptied first, so slots absent from the
// message stay.
void trainingSlotMap(bool write, torvinet::streambuffer& b, TrainingSlotMap& v) {
    keyedMap(write, b, v, MapRead::overwrite, [](const TrainingSlot& s) { return s.slotId; }, trainingSlot);
}

void tournamentTier(bool write, torvinet::streambuffer& b, TournamentTier& v) {
    field(write, b, v.id);
    field(write, b, v.name);
    field(write, b, v.first);
    field(write, b, v.second);
    field(write, b, v.participantCount);
}

void tournament(bool write, torvinet::streambuffer& b, Tournament& v) {
    field(write, b, v.id);
    vector(write, b, v.events, event);
    field(write, b, v.currentEventId);
    vector(write, b, v.tiers, tournamentTier);
    field(write, b, v.userTierId);
}

void tournamentLineEntry(bool write, torvinet::streambuffer& b, TournamentLineEntry& v) {
    field(write, b, v.score);
    field(write, b, v.place);
    field(write, b, v.userId);
    field(write, b, v.userName);
}

}  // namespace Serializer
