/*
 * Builds the strip with the player's currencies, trophies and avatar, and refreshes it from the
 * wallet in Global::rws. create() makes every widget, even those not shown, and keeps pointers to
 * the labels and glows, so the update methods can write to them without checks. Nothing watches
 * the wallet: a caller changes it and then calls the matching update method. Taps lead to the
 * shop, the rank levels or the profile through Global::routes.
 */
#include "ui/user_details.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/global.hpp"
#include "engine/actions.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "ui/avatar.hpp"

namespace {

const std::string kFont = "fonts/Agency_FB_Bold.ttf";
const std::string kBadgePicture = "home_progress.png";
constexpr float kAmountFontSize = 40;
constexpr float kRankFontSize = 60;
constexpr float kRowY = 1850;
constexpr float kBlinkSeconds = 0.1f;
constexpr unsigned kBlinks = 2;
constexpr float kAvatarScale = 0.5f;
constexpr engine::Vec2 kMiddleLeft{0, 0.5f};
constexpr engine::Vec2 kMiddleRight{1, 0.5f};
constexpr engine::Vec2 kBadgeAt{540, 1640};
constexpr engine::Vec2 kTrophyCountAt{540, 1550};
constexpr engine::Vec2 kAvatarAt{100, 1850};

// Everything that differs between the currency indicators, so that one method can build all of
// them and another can update them.
struct CurrencyLook {
    const char* name;
    RewardType type;
    const char* picture;
    const char* glow;
    float x;
    float amountOffset;  // from the indicator's left edge
    // The side of the text that stays put as the number gets longer: a right anchor makes it grow
    // to the left.
    engine::Vec2 amountAnchor;
    bool shopAtBottom;
    const char* particles;  // base name of the burst; none for tickets
};

// Indexed by Currency, so the rows must keep that enumeration's order. Cash, for example, starts
// at x 410 and its amount ends at 410 + 200 = 610.
constexpr CurrencyLook kCurrencies[] = {
    {"tickets", RewardType::TICKETS, "tournament_ticket_indicator.png", "tournament_ticket_indicator_glow.png", 190,
     80, kMiddleLeft, true, nullptr},
    {"cash", RewardType::STACKS, "cash_stack_indicator.png", "cash_stack_indicator_glow.png", 410, 200, kMiddleRight,
     false, "particles/collect_cash"},
    {"coins", RewardType::COINS, "ticket_mini_indicator.png", "ticket_mini_indicator_glow.png", 720, 255,
     kMiddleRight, true, "particles/collect_coin"},
};

// A wallet without the type holds none of it.
std::int32_t walletAmount(RewardType type) {
    // find() rather than the index operator, which would add an entry to the wallet just by
    // reading it.
    const auto it = Global::rws.find(type);
    return it == Global::rws.end() ? 0 : it->second;
}

engine::Label* amountLabel(RewardType type) {
    return engine::Label::createWithTTF(Util::getFormattedAmtStr(walletAmount(type)), kFont, kAmountFontSize);
}

// Only a touch that ends on the button runs the action; the handler ignores the other phases.
void onTouchEnded(engine::Button* button, std::function<void()> action) {
    button->setTouchHandler([action = std::move(action)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) action();
    });
}

void openShop(bool atEnd) {
    Util::soundNavFwd();
    Global::routes.shop.open(atEnd ? ShopOpening::AT_END : ShopOpening::AT_TOP);
}

void openRankLevels() {
    Util::soundNavFwd();
    Global::routes.home.open({.collected = std::nullopt, .showRankLevels = true});
}

void openProfile() {
    Util::soundNavBack();
    Global::routes.userProfile.open();
}

}  // namespace

// build() runs only after init() has succeeded, and a failure in either makes the whole creation
// fail.
UserDetails* UserDetails::create(bool showTrophies, bool showTickets, bool showCash, bool showCoins,
                                 bool avatarEnabled) {
    return engine::makeWith<UserDetails>([&](UserDetails& bar) {
        return bar.init() && bar.build(showTrophies, showTickets, showCash, showCoins, avatarEnabled);
    });
}

// Stops at the first part that fails. The order of the calls is also the order in which the
// children are added.
bool UserDetails::build(bool showTrophies, bool showTickets, bool showCash, bool showCoins, bool avatarEnabled) {
    return addCurrency(kTickets, showTickets) && addCurrency(kCash, showCash) && addTrophies(showTrophies) &&
           addCurrency(kCoins, showCoins) && addAvatar(avatarEnabled);
}

// Makes the glow, the button and the amount for one currency. With shown false they exist but stay
// hidden, so a later update still has a label to write to.
bool UserDetails::addCurrency(Currency currency, bool shown) {
    const CurrencyLook& look = kCurrencies[currency];
    engine::Sprite* glow = engine::Sprite::create(look.glow);
    engine::Button* button = engine::Button::create(look.picture);
    engine::Label* amount = amountLabel(look.type);
    // Checked before the first addChild, so a failure adds none of the three.
    if (!glow || !button || !amount) return false;

    const std::string name = look.name;
    glow->setName(name + "_glow");
    glow->setAnchorPoint(kMiddleLeft);
    glow->setPosition(look.x, kRowY);
    // Stays hidden until blink() shows it for a moment.
    glow->setVisible(false);
    button->setName(name);
    button->setAnchorPoint(kMiddleLeft);
    button->setPosition(look.x, kRowY);
    button->setVisible(shown);
    onTouchEnded(button, [atBottom = look.shopAtBottom] { openShop(atBottom); });
    amount->setName(name + "_amount");
    amount->setAnchorPoint(look.amountAnchor);
    amount->setPosition(look.x + look.amountOffset, kRowY);
    amount->setVisible(shown);

    // Added before the button, so at equal order the glow is drawn behind it.
    addChild(glow);
    addChild(button);
    addChild(amount);
    // Plain pointers for the updates; the nodes themselves are kept as children of the bar.
    glows[currency] = glow;
    amounts[currency] = amount;
    return true;
}

bool UserDetails::addTrophies(bool shown) {
    engine::Button* badge = engine::Button::create(kBadgePicture, kBadgePicture, kBadgePicture);
    rankName = engine::Label::createWithTTF(getTrophyProgressName(walletAmount(RewardType::TROPHIES)), kFont,
                                            kRankFontSize);
    trophies = amountLabel(RewardType::TROPHIES);
    if (!badge || !rankName || !trophies) return false;

    badge->setName("trophy_badge");
    badge->setPosition(kBadgeAt);
    badge->setVisible(shown);
    onTouchEnded(badge, openRankLevels);
    const engine::Size& badgeSize = badge->getContentSize();
    rankName->setName("rank_name");
    // Relative to the badge, as the label becomes its child: half the badge's size is its centre.
    // Being a child, the name also hides with the badge, while the trophy count needs its own
    // setVisible.
    rankName->setPosition(badgeSize.width / 2, badgeSize.height / 2);
    badge->addChild(rankName);
    trophies->setName("trophies_amount");
    trophies->setPosition(kTrophyCountAt);
    trophies->setVisible(shown);

    addChild(badge);
    addChild(trophies);
    return true;
}

bool UserDetails::addAvatar(bool enabled) {
    // Reads the current user, who must therefore be known before the strip is created.
    const std::string picture = Avatar::getAvatar(Global::me()->avatar);
    engine::Button* avatar = engine::Button::create(picture, picture, picture);
    if (!avatar) return false;
    avatar->setName("avatar");
    avatar->setPosition(kAvatarAt);
    avatar->setScale(kAvatarScale);
    avatar->setEnabled(enabled);
    onTouchEnded(avatar, openProfile);
    addChild(avatar);
    return true;
}

// The flag is ignored: trophies have no glow to blink. Count and rank name are set from the same
// reading, so they cannot disagree.
void UserDetails::updateTrophies(bool) {
    const std::int32_t count = walletAmount(RewardType::TROPHIES);
    trophies->setString(Util::getFormattedAmtStr(count));
    rankName->setString(getTrophyProgressName(count));
}

void UserDetails::updateCash(bool blink) {
    updateCurrency(kCash, blink);
}

void UserDetails::updateCoins(bool blink) {
    updateCurrency(kCoins, blink);
}

void UserDetails::updateTickets(bool blink) {
    updateCurrency(kTickets, blink);
}

void UserDetails::updateCurrency(Currency currency, bool blinkIt) {
    amounts[currency]->setString(Util::getFormattedAmtStr(walletAmount(kCurrencies[currency].type)));
    if (blinkIt) blink(currency);
}

// Shows the glow twice for 0.1 seconds, ending hidden, and adds a particle burst for a currency
// that has one.
void UserDetails::blink(Currency currency) {
    engine::Sprite* glow = glows[currency];
    glow->runAction(engine::repeat(
        engine::sequence({engine::show(), engine::delayTime(kBlinkSeconds), engine::hide()}), kBlinks));

    const char* particles = kCurrencies[currency].particles;
    // Tickets stop here, with the glow alone.
    if (!particles) return;
    engine::ParticleSystem* burst = engine::ParticleSystem::create(std::string(particles) + ".plist");
    if (!burst) return;
    burst->setTexture(engine::TextureCache::instance().addImage(std::string(particles) + ".png"));
    // The glow is anchored at its left edge, so its position is not its middle. The box is in the
    // bar's coordinates, which suits the burst as another child of the bar: a box from x 410 that
    // is 200 wide gives 510.
    const engine::Rect box = glow->getBoundingBox();
    burst->setPosition(box.getMinX() + box.size.width / 2, box.getMinY() + box.size.height / 2);
    addChild(burst);
}

// Progress through the current rank in percent. The rank's own threshold is the upper end and the
// previous rank's the lower: between 100 and 300, a count of 150 gives 50 * 100 / 200 = 25.
float UserDetails::getTrophyBar() const {
    // 64 bits: a hostile trophy count must not overflow the percentage.
    const std::int64_t count = walletAmount(RewardType::TROPHIES);
    const UserRank rank = getTrophyProgressVal(static_cast<std::int32_t>(count));
    // The first rank has none before it, so its range starts at 0.
    const std::int64_t lower =
        rank == UserRank::ROOKIE ? 0 : kTrophyThresholds.at(static_cast<UserRank>(static_cast<int>(rank) - 1));
    const std::int64_t upper = kTrophyThresholds.at(rank);
    // Multiplying first matters, as 50 / 200 in integers would already be 0. In 32 bits the
    // product would overflow from a difference of 21,474,837 on. Fractions of a percent are cut
    // off.
    return static_cast<float>((count - lower) * 100 / (upper - lower));
}
