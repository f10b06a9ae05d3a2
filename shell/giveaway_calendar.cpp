/*
 * Draws the reward calendar from a state reply: it sorts the days into claimed, claimable,
 * upcoming and after the reset, then places a tile, a prize and a day label for each. setGiveaways
 * discards the previous calendar and goes through the days in ascending order, which matters
 * because getClaimState hands the claimable state to the first unclaimed day that asks. Whatever
 * is drawn becomes a child of the calendar node, so one removal clears it all. The index and tiles
 * left behind are what the touch handler reads.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <map>

#include "engine/clock.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/log.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"
#include "shell/giveaway.hpp"

namespace {

const std::string kFont = "fonts/Agency_FB_Bold.ttf";
constexpr float kInfoFontSize = 40;
constexpr float kAmountFontSize = 45;
constexpr float kDayFontSize = 30;
constexpr engine::Color3B kDayColour{150, 150, 150};
constexpr std::uint8_t kFadedOpacity = 95;
constexpr float kCountdownY = 1670;
constexpr float kResetLineY = 1610;
constexpr float kOverlayDrop = 20;
constexpr float kPackSpacing = 30;
// A hostile pack count must not flood the screen; more than this would not fit a tile anyway.
constexpr std::int32_t kMaxPacksShown = 10;
constexpr int kColumns = 4;

// Indexed by ClaimState, so the order must follow the enum. The last two states share a picture
// and differ only by the fading.
const std::array<std::string, 4> kTilePictures{"giveaway_day_claimed.png", "giveaway_day_claim.png",
                                               "giveaway_day_upcoming.png", "giveaway_day_upcoming.png"};
const std::string kLastTileClaimable = "giveaway_day29_claim.png";
const std::string kLastTileOther = "giveaway_day29_upcoming.png";
// Packs are missing here because their picture depends on the kind of pack. A type added here
// needs a scale below as well.
const std::map<AnyPrizeType, std::string> kPrizePictures{
    {AnyPrizeType::CARD, "cardback.png"}, {AnyPrizeType::COINS, "ticket.png"}, {AnyPrizeType::STACKS, "cashstack.png"}};
const std::map<AnyPrizeType, float> kPrizeScales{
    {AnyPrizeType::CARD, 1.0f}, {AnyPrizeType::PACKS, 0.12f}, {AnyPrizeType::COINS, 0.55f}, {AnyPrizeType::STACKS, 0.45f}};

// Where a day's tile, prize and day label sit.
struct DayPlace {
    engine::Vec2 tile;
    engine::Vec2 prize;
    engine::Vec2 label;
};

// The grid fills rows of four from the top. Day index 5 is column 1 of row 1: x is 159 + 254 =
// 413, the tile's y is 1448 - 180 = 1268, and the prize and label sit at 1290 and 1185. An index
// of 28 or more gets the wide tile's place, centred at the bottom.
DayPlace placeOf(int day, float width) {
    if (day >= Giveaway::kDaysInGrid) return {{width / 2, 188}, {width / 2, 210}, {width / 2, 105}};
    const float x = 159.0f + 254.0f * static_cast<float>(day % kColumns);
    const float rowDrop = 180.0f * static_cast<float>(day / kColumns);
    return {{x, 1448 - rowDrop}, {x, 1470 - rowDrop}, {x, 1365 - rowDrop}};
}

// Applied to each node separately, because prizes and labels are siblings of the tile and not its
// children.
void fadeIf(engine::Node& node, ClaimState state) {
    if (state == ClaimState::AFTER_RESET) node.setOpacity(kFadedOpacity);
}

// Whole hours, then minutes and seconds, until the next local midnight.
std::string nextRewardText() {
    const auto now = static_cast<std::time_t>(engine::Clock::wallSeconds());
    const std::time_t tomorrow = now + 86'400;
    std::tm midnight{};
    // Going through local calendar fields finds tomorrow's date even across the end of a month or
    // year.
    localtime_r(&tomorrow, &midnight);
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    // A value of -1 makes mktime work out whether daylight saving applies on that date, instead of
    // keeping the setting copied from the other time.
    midnight.tm_isdst = -1;
    // A negative difference is shown as zero.
    const long long left = std::max<long long>(0, static_cast<long long>(std::mktime(&midnight) - now));
    // 3725 seconds read as 1:02:05. The text is worked out once, when the calendar is drawn.
    return fmt::format("NEXT REWARD IN {}:{:02}:{:02}", left / 3600, left % 3600 / 60, left % 60);
}

engine::Label* textLabel(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, kFont, size);
}

}  // namespace

// Needs claimableIndex at -1 before the first day and the days in rising order. With 3 claimed, 5
// left and a claim open, indices 0 to 2 are claimed, 3 is claimable, 4 to 7 are upcoming and the
// rest come after the reset. The wide last tile is never reported as claimed, so it can become
// claimable again once the grid is full. With 0 days left nothing becomes claimable.
ClaimState Giveaway::getClaimState(int day, std::uint8_t daysClaimed, bool canClaim, std::uint8_t daysLeft) {
    if (day < kDaysInGrid && day < daysClaimed) return ClaimState::CLAIMED;
    if (daysLeft != 0 && canClaim && claimableIndex < 0) {
        claimableIndex = day;
        return ClaimState::CLAIM_NOW;
    }
    return day < daysClaimed + daysLeft ? ClaimState::UPCOMING : ClaimState::AFTER_RESET;
}

void Giveaway::setGiveaways(const std::vector<AnyPrize>& prizes, std::uint8_t daysClaimed, bool canClaim,
                            std::uint8_t daysLeft) {
    // Comes before the size check so that the spinner also goes away when the table is rejected.
    removeChildByTag(kTagSpinner);
    // A table holds either the 28 grid days alone or those and the wide last one.
    if (prizes.size() != kDaysInGrid && prizes.size() != kDaysInGrid + 1) {
        gameLog().error("Received {} giveaways prizes for {}", prizes.size(), Util::localDate());
        // Nothing can be claimed from a table that cannot be drawn: today counts as shown, and
        // the user gets a way home instead of coming back here on every visit.
        Setting::set(Setting::kLastGiveaway, Util::localDate());
        addBackButton();
        return;
    }
    if (calendar) calendar->removeFromParent();
    calendar = engine::Node::create();
    calendar->setName("calendar");
    addChild(calendar);
    listenForTheClaim();
    // Reset before the loop, since an index left from an earlier reply would keep any day from
    // becoming claimable.
    claimableIndex = -1;
    tiles.clear();

    for (int day = 0; day < kDaysInGrid; ++day) {
        const ClaimState state = getClaimState(day, daysClaimed, canClaim, daysLeft);
        addTile(day, state, placeOf(day, visibleSize.width).tile);
        addPrizeInfo(day, prizes[static_cast<std::size_t>(day)], state);
    }
    addInfoLines(daysLeft);
    if (prizes.size() > kDaysInGrid) {
        // Asked after the grid, so this tile is claimable only if no grid day took the claim, as
        // with 28 days already claimed.
        const ClaimState state = getClaimState(kLastDay, daysClaimed, canClaim, daysLeft);
        addTile(kLastDay, state, placeOf(kLastDay, visibleSize.width).tile);
        addPrizeInfo(kLastDay, prizes[kLastDay], state);
    }
}

void Giveaway::addTile(int day, ClaimState state, const engine::Vec2& at) {
    const std::string& picture = day < kDaysInGrid              ? lookup(kTilePictures, state)
                                 : state == ClaimState::CLAIM_NOW ? kLastTileClaimable
                                                                  : kLastTileOther;
    engine::Sprite* tile = engine::Sprite::create(picture);
    // Kept in day order even when missing, so that the claimable index still names its day.
    tiles.push_back(tile);
    if (!tile) return;
    tile->setPosition(at);
    fadeIf(*tile, state);
    calendar->addChild(tile);
}

void Giveaway::addInfoLines(std::uint8_t daysLeft) {
    // Only 1 takes the singular, so 0 reads "0 DAYS".
    const std::string resetLine =
        "CALENDAR RESETS MONTHLY: IN " + vtos(daysLeft) + " " + (daysLeft == 1 ? "DAY" : "DAYS");
    for (const auto& [text, y] : {std::pair{nextRewardText(), kCountdownY}, std::pair{resetLine, kResetLineY}}) {
        if (engine::Label* label = textLabel(text, kInfoFontSize)) {
            label->setPosition(visibleSize.width / 2, y);
            calendar->addChild(label);
        }
    }
}

void Giveaway::addPrizeInfo(int day, const AnyPrize& prize, ClaimState state) {
    // The prize is drawn into the calendar, so a call before setGiveaways has made one does
    // nothing.
    if (!calendar) return;
    const engine::Vec2 at = placeOf(day, visibleSize.width).prize;
    const AnyPrizeType type = anyPrizeType(prize);
    // Takes the result of a create call directly: a null node is skipped and the rest of the day
    // is still drawn.
    auto place = [&](engine::Node* node, const engine::Vec2& where) {
        if (!node) return;
        node->setPosition(where);
        fadeIf(*node, state);
        calendar->addChild(node);
    };

    if (type == AnyPrizeType::PACKS) {
        const std::string picture = lookup(Tex::kCardPackImg, prize.kind);
        // An amount of 0 or less makes the loop below draw nothing.
        std::int32_t shown = std::min(prize.amount, kMaxPacksShown);
        if (prize.amount > kMaxPacksShown)
            gameLog().error("Giveaway day {} shows {} of {} packs", day + 1, shown, prize.amount);
        if (picture.empty()) shown = 0;
        for (std::int32_t i = 0; i < shown; ++i) {
            engine::Sprite* pack = engine::Sprite::create(picture);
            if (pack) pack->setScale(lookup(kPrizeScales, type));
            // Spreads the packs evenly around the middle: three sit at -30, 0 and 30, two at -15
            // and 15. On the wide last tile the offset is not used and the packs lie on one
            // another.
            const float offset = kPackSpacing * static_cast<float>(i) - kPackSpacing / 2 * static_cast<float>(shown - 1);
            place(pack, day < kDaysInGrid ? engine::Vec2{at.x + offset, at.y} : at);
        }
    } else {
        // A currency without a picture still shows its amount.
        if (const auto picture = kPrizePictures.find(type); picture != kPrizePictures.end()) {
            engine::Sprite* sprite = engine::Sprite::create(picture->second);
            if (sprite) sprite->setScale(lookup(kPrizeScales, type));
            place(sprite, at);
        }
        const engine::Vec2 overlayAt{at.x, at.y - kOverlayDrop};
        // The overlay goes in after the picture and before the amount, so the number lies on top
        // of both.
        place(engine::Sprite::create("giveaway_overlay.png"), overlayAt);
        place(textLabel(vtos(prize.amount), kAmountFontSize), overlayAt);
    }
    addDayLabel(day, state, placeOf(day, visibleSize.width).label);
}

void Giveaway::addDayLabel(int day, ClaimState state, const engine::Vec2& at) {
    // Indices start at 0 and labels at 1, so index 0 reads "DAY 1" and the last tile "DAY 29+", as
    // it stands for the rest of the month.
    engine::Label* label = textLabel("DAY " + vtos(day + 1) + (day == kLastDay ? "+" : ""), kDayFontSize);
    if (!label) return;
    label->setColor(kDayColour);
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(at);
    // The claimable day shows no day label, but the hidden label is still created and added.
    label->setVisible(state != ClaimState::CLAIM_NOW);
    fadeIf(*label, state);
    calendar->addChild(label);
}
