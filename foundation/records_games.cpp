/*
 * Sorts weapons by whom they aim at and whether they last, and splits the server's answers into
 * played and refused. The switches work on plain numbers, so a value without a case ends in the
 * default instead of being an error.
 */
#include "foundation/records_games.hpp"

Powerup::Powerup(std::int32_t userId, PowerupType type, std::int32_t value) : userId(userId), type(type), value(value) {}

PowerupTarget Powerup::getTargetType() const {
    switch (static_cast<int>(type)) {
        case 1:
        case 3:
        case 4:
            return PowerupTarget::OPPONENT;
        case 2:
            return PowerupTarget::CHOSEN_LOT;
        case 5:
        case 9:
            return PowerupTarget::LOT;
        case 6:
        case 7:
        case 8:
        case 10:
            return PowerupTarget::SELF;
        default:
            return PowerupTarget::INVALID;
    }
}

bool Powerup::hasDuration(PowerupType type) {
    switch (static_cast<int>(type)) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}

// Relies on the enum's order: codes 0 and 1 succeed, REFUSED and everything above it fail.
bool Powerup::succeeded(PowerupResp response) { return response < PowerupResp::REFUSED; }

bool Powerup::failed(PowerupResp response) { return !succeeded(response); }
