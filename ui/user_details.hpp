#pragma once

#include <array>

#include "engine/scene.hpp"
#include "foundation/constants_enums.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The wallet strip along the top of a screen: tickets, cash, coins, the trophy badge with the
// rank's name and the user's avatar, each a shortcut to the screen about it. It shows the
// wallet as it was when built or last updated.
class UserDetails : public engine::Layer {
public:
    static UserDetails* create(bool showTrophies, bool showTickets, bool showCash, bool showCoins,
                               bool avatarEnabled);

    // The trophy indicator never blinks; the flag is there to match the others.
    void updateTrophies(bool blink);
    // A blink flashes the glow twice, and for cash and coins adds a burst of particles.
    void updateCash(bool blink);
    void updateCoins(bool blink);
    void updateTickets(bool blink);

    // Progress through the current rank in percent; above 100 at the last rank.
    float getTrophyBar() const;

protected:
    ~UserDetails() override = default;

private:
    enum Currency { kTickets, kCash, kCoins, kCurrencyCount };

    bool build(bool showTrophies, bool showTickets, bool showCash, bool showCoins, bool avatarEnabled);
    bool addCurrency(Currency currency, bool shown);
    bool addTrophies(bool shown);
    bool addAvatar(bool enabled);
    void updateCurrency(Currency currency, bool blink);
    void blink(Currency currency);

    std::array<engine::Label*, kCurrencyCount> amounts{};
    std::array<engine::Sprite*, kCurrencyCount> glows{};
    engine::Label* trophies = nullptr;
    engine::Label* rankName = nullptr;
};
