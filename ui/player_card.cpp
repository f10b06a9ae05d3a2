/*
 * Builds a card widget from a record and rebuilds it whole whenever setCard is called. The star
 * panel comes first because its texture gives the card its size; names, greying and the condition
 * overlay follow and rely on the nodes made before them. A default picture stands in until a later
 * action looks for the athlete's photo and cross-fades to it. The touch handler tells taps from
 * drags by how far the card itself has moved.
 */
#include "ui/player_card.hpp"

#include <cmath>

#include "client/global.hpp"
#include "engine/actions.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/rules_abtest.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_text.hpp"

namespace {

constexpr const char* kLabelFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
// A card whose world position moved further than this while touched was dragged, not tapped.
constexpr float kTapSlop = 10;
constexpr float kPhotoFadeSeconds = 0.3f;
// Marks the pending photo load, so that setCard can cancel it before rebuilding.
constexpr int kPhotoActionTag = 1;
constexpr std::uint8_t kGreyedPictureOpacity = 80;
constexpr abTestTypes kLockedPanelTest{3};

engine::Label* addLabel(engine::Node& parent, const std::string& text, float fontSize, const engine::Vec2& anchor) {
    auto* label = engine::Label::createWithTTF(text, kLabelFont, fontSize);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    parent.addChild(label);
    return label;
}

// A wallet without a trophies entry counts as zero trophies.
int walletTrophies() {
    const auto it = Global::rws.find(RewardType::TROPHIES);
    return it == Global::rws.end() ? 0 : it->second;
}

}  // namespace

PlayerCard* PlayerCard::create() { return engine::make<PlayerCard>(); }

PlayerCard* PlayerCard::create(const Card& card, std::uint64_t fetchTime, bool levelBar, bool state) {
    auto* widget = create();
    if (!widget) return nullptr;
    widget->levelBarOn = levelBar;
    // Set before setCard, because setCard can reach setState, which reads stateOn to decide
    // whether an overlay is drawn.
    widget->stateOn = state;
    widget->setCard(card, fetchTime);
    return widget;
}

void PlayerCard::setCard(const Card& record, std::uint64_t fetchedAt) {
    // The tick and the pending photo load both work on the current children, so they are stopped
    // before those are removed.
    stopCountdown();
    stopAllActionsByTag(kPhotoActionTag);
    // Kept in seconds: a cur_time of 7500 gives 7.
    fetchTime = fetchedAt == 0 ? cur_time() / 1000 : fetchedAt;
    card = record;

    removeAllChildren();
    // The children these pointed to have just been removed, so the pointers are cleared before
    // anything can use them.
    picture = starPanel = nullptr;
    xpBar = nullptr;
    showSpeedUp = false;
    // Assigned directly and not through setState, since the old overlay went with the other
    // children and there is no star panel to redraw yet.
    state = CardState::NONE;
    setSwallowTouches(false);
    setCascadeOpacityEnabled(true);
    installTapDetection();

    // This order matters: addNames needs the picture's width, and greyOut looks up the names and
    // the gradient and changes the picture and star panel.
    addStarPanelAndLabels();
    addXPBar();
    addNames();
    if (card.athlete.flags & LotBase::kFlagUnavailable) greyOut();
    applyInitialState();
    storeCardData();
    loadPhotoOnNextStep();
}

engine::Vec2 PlayerCard::worldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }

void PlayerCard::installTapDetection() {
    // Compares the card's world position at touch start and end, not the finger's, so a card
    // carried along by a scrolling parent is not taken as tapped. Each axis is checked on its own:
    // a move of (8, -8) still counts as a tap, a move of (0, 11) does not.
    setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began) touchStart = worldPosition();
        if (phase != engine::TouchPhase::Ended) return;
        const engine::Vec2 now = worldPosition();
        const bool stayed = std::abs(now.x - touchStart.x) <= kTapSlop && std::abs(now.y - touchStart.y) <= kTapSlop;
        if (stayed && tapCallback) tapCallback();
    });
}

void PlayerCard::addStarPanelAndLabels() {
    starPanel = engine::Sprite::create();
    starPanel->setTexture(Tex::getCardStarPanel(static_cast<CardTier>(cardTierOfLevel(card.level)), card.athlete.tier, true));
    starPanel->setAnchorPoint({0, 0});
    starPanel->setNormalizedPosition({0, 0});
    starPanel->setCascadeOpacityEnabled(true);
    // The card takes the star panel's size. The gradient's position below is worked out from it,
    // so this has to come first.
    setContentSize(starPanel->getContentSize());
    const engine::Size& size = getContentSize();

    picture = engine::Sprite::create();
    picture->setTexture(Tex::getDefaultCard(Global::activeSport));
    picture->setNormalizedPosition({0.5f, 0.5f});
    // The z of -1 puts the picture behind the gradient and the star panel.
    addChild(picture, -1);

    auto* gradient = engine::Sprite::create();
    gradient->setTexture("deck_playerbase_gradient.png");
    gradient->setName("gradient");
    gradient->setAnchorPoint({1, 1});
    const engine::Size& photo = picture->getContentSize();
    // Aligns the gradient's top right corner with that of the centred picture. With a card 300
    // wide and a picture 260 wide, the picture spans 20 to 280, and (300 + 260) / 2 = 280.
    gradient->setPosition((size.width + photo.width) / 2, (size.height + photo.height) / 2);
    gradient->setCascadeOpacityEnabled(true);
    addChild(gradient);

    // A free agent shows "FA" in place of the number, even at level 0. Other cards at level 0 show
    // neither the number nor the "LVL" caption.
    const bool freeAgent = card.athlete.flags & LotBase::kFlagFreeAgent;
    if (card.level != 0)
        if (auto* lvl = addLabel(*gradient, "LVL", 30, {1, 0})) lvl->setPosition(155, 160);
    if (card.level != 0 || freeAgent)
        if (auto* level = addLabel(*gradient, freeAgent ? "FA" : vtos(card.level), 110, {1, 0}))
            level->setPosition(155, 30);
    if (auto* position = addLabel(*gradient, lookup(kPositionAbbrevs, card.athlete.position), 80, {1, 0})) {
        position->setTextColor(engine::kColor4White);
        position->setPosition(155, -25);
    }

    addChild(starPanel);
}

void PlayerCard::addNames() {
    if (auto* first = addLabel(*this, card.athlete.firstName, 55.55f, {0, 0})) {
        first->setName("first name");
        first->setPosition(40, 95);
    }
    // Created empty because setShrinkableText supplies the text, using the picture's width.
    if (auto* last = addLabel(*this, "", 77.78f, {0, 0})) {
        last->setName("last name");
        Util::setShrinkableText(last, card.athlete.lastName, 1, 40, picture->getContentSize().width, 20, 0);
    }
}

void PlayerCard::greyOut() {
    // The labels are not kept as fields, so they are found by the names given in addNames. One
    // that could not be created is skipped.
    for (const char* name : {"first name", "last name"})
        if (auto* label = getChildByName(name)) label->setColor(engine::kColorGray);
    picture->setOpacity(kGreyedPictureOpacity);
    if (auto* gradient = getChildByName("gradient")) gradient->setVisible(false);
    // Compares the rank that unlocks the card with the rank the wallet's trophies reach: unlock
    // rank 5 against a reached rank of 3 is locked, 3 against 3 is not. The flat panel also needs
    // the test group to match.
    const bool lockedAboveUser = static_cast<int>(card.unlockRank) > static_cast<int>(getTrophyProgressVal(walletTrophies()));
    if (getABTestStatus(kLockedPanelTest, Global::me()->id) && lockedAboveUser)
        starPanel->setTexture(Tex::getCardStarPanel(CardTier::FLAT, PlayerTier{0}, true));
}

// Running the load as an action keeps the file check and image loading out of setCard. If setCard
// is called again before the action runs, the tag lets it cancel this load, so just the last
// record's photo is loaded.
void PlayerCard::loadPhotoOnNextStep() {
    auto* load = engine::callFunc([this] { showPhoto(); });
    load->setTag(kPhotoActionTag);
    runAction(load);
}

void PlayerCard::showPhoto() {
    // The team abbreviation comes from the server like the names, so it is cleaned the same way
    // to keep the path inside the picture folder.
    const std::string team = Util::clean_lower(card.teamAbbreviation);
    // The team part is optional: a base of "a_b" with team "bos" ends in "a_b_bos.jpg", and
    // without a team in "a_b.jpg".
    const std::string path = lookup(kSportNames, Global::activeSport) + "players/" +
                             Tex::getLotFilebase(card.athlete.firstName, card.athlete.lastName) +
                             (team.empty() ? "" : "_" + team) + ".jpg";
    // Without a photo file the default picture simply stays.
    if (!engine::FileUtils::instance().isFileExist(path)) return;
    auto* photo = engine::Sprite::create(path);
    if (!photo) return;
    photo->setNormalizedPosition(picture->getNormalizedPosition());
    photo->setOpacity(0);
    addChild(photo, picture->getLocalZOrder());
    // Takes its target from the old picture, so a greyed card's photo stops at opacity 80 and not
    // at full. It is read before the old picture starts fading out.
    photo->runAction(engine::fadeTo(kPhotoFadeSeconds, picture->getOpacity()));
    picture->runAction(engine::sequence({engine::fadeTo(kPhotoFadeSeconds, 0), engine::removeSelf()}));
    // From here the photo is the card's picture. The old one is still a child until its fade ends
    // and it removes itself.
    picture = photo;
}

void PlayerCard::storeCardData() {
    // XP 250 at level 7 is stored as four bytes: the digits 2, 5 and 0, then a byte of value 7.
    // The count constructor keeps that byte even when the level is 0.
    const std::string value = vtos(card.xp) + std::string(1, static_cast<char>(card.level));
    Setting::ud().setString(Setting::cardProgressKey(static_cast<std::int32_t>(card.cardId)), value);
}
