/*
 * Builds the two-line texts for a card that cannot start: the first line names the athlete, the
 * second depends on the active sport or on the game style.
 */
#include "contest/card_info_lines.hpp"

#include "client/global.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/util_text.hpp"

std::string cardDisplayName(const Card& card) {
    return Util::getLotDisplayName(card.athlete.firstName, card.athlete.lastName);
}

// The sport is read at the call, so the text does not follow a later change.
CardInfoLines offDayLines(const Card& card) {
    return {cardDisplayName(card) + "'s team isn't playing",
            "in today's event. Check " + Util::toupper(lookup(kSportNames, Global::activeSport)) + " schedule."};
}

CardInfoLines startedLines(const Card& card, GameStyle style) {
    return {cardDisplayName(card) + "'s team has started playing!",
            style == GAME_STYLE_EXHIBITION ? "Choose a player for an upcoming game." : "Card is not avaialable."};
}
