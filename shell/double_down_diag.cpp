/*
 * Offers a bet on a game in a popup, showing the price and the doubled win, and sends the bet if
 * the wallet covers it. init builds the widgets once and leaves the dialog hidden; setDialogBox
 * then fills in an amount, and has to be called again for each new offer because it also undoes
 * the locked state a confirm leaves behind. A confirm runs the owner's callback, while sendBet
 * does the actual sending and takes the game id from the node's own tag. All widgets hang below
 * one tagged backdrop and are found again through it.
 */
#include "shell/double_down_diag.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "client/global.hpp"
#include "engine/director.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/scaling_bm_label.hpp"
#include "ui/screen_touches.hpp"

namespace {

const std::string& kBitmapFont = kCaptionBitmapFont;
const std::string kPriceFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
constexpr float kBitmapScale = 60.0f / 108.0f;
constexpr float kPriceFontSize = 60;
constexpr float kCentreX = 540;
constexpr float kWinLineY = 900;
constexpr float kIfWinsY = 800;
constexpr float kConfirmY = 555;
const engine::Vec2 kCloseAt{890, 1140};
// Between the pieces of a line of text and icons.
constexpr float kRowGap = 10;
constexpr engine::Color3B kShortColour{kColourRed.r, kColourRed.g, kColourRed.b};

// A wallet without a coins entry counts as 0, so callers can compare without checking for it.
std::int32_t coins(const Rewards& wallet) {
    const auto it = wallet.find(RewardType::COINS);
    return it == wallet.end() ? 0 : it->second;
}

ScalingBMLabel* bitmapLabel(const std::string& text) {
    ScalingBMLabel* label = ScalingBMLabel::createWithBMFont(kBitmapFont, text, engine::TextHAlignment::Center, 0);
    if (label) label->setScale(kBitmapScale);
    return label;
}

engine::Sprite* coinsIcon() { return engine::Sprite::create(lookup(Tex::kRewardIcons, RewardType::COINS)); }

// Lines up the row's children left to right, centred on the row's anchor, and sizes the row.
void arrangeRow(engine::Node& row) {
    // The first pass measures and the second places, since the height must be known before any
    // piece can be centred. Bounding boxes are used because they include scale, which the bitmap
    // captions have. Pieces 100, 50 and 80 wide give a row of 230 + 2 * 10 = 250, with centres at
    // 50, 135 and 210.
    float width = 0, height = 0;
    for (const engine::Node* piece : row.getChildren()) {
        const engine::Rect box = piece->getBoundingBox();
        width += box.size.width;
        height = std::max(height, box.size.height);
    }
    // Gaps lie only between pieces, so there is one fewer than pieces; an empty row is kept at
    // width 0 and not -10.
    width += kRowGap * static_cast<float>(row.getChildrenCount() > 0 ? row.getChildrenCount() - 1 : 0);
    row.setContentSize({width, height});
    float x = 0;
    for (engine::Node* piece : row.getChildren()) {
        const float pieceWidth = piece->getBoundingBox().size.width;
        piece->setPosition(x + pieceWidth / 2, height / 2);
        x += pieceWidth + kRowGap;
    }
}

// A row of the given pieces; null when any piece is missing.
engine::Node* makeRow(std::initializer_list<engine::Node*> pieces) {
    engine::Node* row = engine::Node::create();
    row->setAnchorPoint({0.5f, 0.5f});
    for (engine::Node* piece : pieces) {
        // Lets callers pass freshly made pieces unchecked and test just the row.
        if (!piece) return nullptr;
        row->addChild(piece);
    }
    arrangeRow(*row);
    return row;
}

}  // namespace

DoubleDownDiag* DoubleDownDiag::create() { return engine::make<DoubleDownDiag>(); }

bool DoubleDownDiag::init() {
    // Any failed step makes init fail, so the other methods can use amountLabel and priceLabel
    // without null checks.
    if (!Layer::init()) return false;
    engine::Sprite* backdrop = engine::Sprite::create("dialog_BG_overlay.png");
    if (!backdrop) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    backdrop->setPosition(visible.width / 2, visible.height / 2);
    addChild(backdrop, 0, kTagBackdrop);
    if (!addTexts(*backdrop) || !addButtons(*backdrop)) return false;
    ui::swallowTouchesWhileVisible(*this);
    // A default that simply hides the dialog. The close button reads the member at each press, so
    // a callback set later takes effect.
    closeCallback = [this] { setVisible(false); };
    setVisible(false);
    return true;
}

std::int32_t DoubleDownDiag::betForRank(UserRank rank) {
    const auto entry = kDoubleDownBet.find(rank);
    // Gives 0 both for a rank without an entry and for an entry that holds no coins.
    return entry == kDoubleDownBet.end() ? 0 : coins(entry->second);
}

bool DoubleDownDiag::addTexts(engine::Node& backdrop) {
    engine::Sprite* popup = engine::Sprite::create("doubledown_popup.png");
    ScalingBMLabel* ifWins = bitmapLabel("IF YOUR TEAM WINS!");
    amountLabel = bitmapLabel("0");
    engine::Node* winLine = makeRow({bitmapLabel("WIN AN EXTRA"), coinsIcon(), amountLabel});
    // amountLabel needs no check of its own: makeRow returns null if it is missing.
    if (!popup || !ifWins || !winLine) return false;
    // The popup is centred in the backdrop's own space, because it is the backdrop's child and not
    // the layer's.
    const engine::Size& size = backdrop.getContentSize();
    popup->setPosition(size.width / 2, size.height / 2);
    backdrop.addChild(popup);
    winLine->setName("winLine");
    winLine->setPosition(kCentreX, kWinLineY);
    backdrop.addChild(winLine);
    ifWins->setPosition(kCentreX, kIfWinsY);
    backdrop.addChild(ifWins);
    return true;
}

bool DoubleDownDiag::addButtons(engine::Node& backdrop) {
    engine::Button* close = engine::Button::create("rs_results_base_CLOSEBUTTON.png");
    engine::Button* confirm = engine::Button::create("doubledown_now.png");
    priceLabel = engine::Label::createWithSystemFont("0", kPriceFont, kPriceFontSize);
    engine::Node* price = makeRow({coinsIcon(), priceLabel});
    LoadingSpinner* spinner = LoadingSpinner::create();
    // Everything is made before anything is attached, so a missing piece leaves no half-built set
    // of buttons on the backdrop.
    if (!close || !confirm || !price || !spinner) return false;

    close->setPosition(kCloseAt);
    close->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended && closeCallback) closeCallback();
    });
    backdrop.addChild(close, 0, kTagClose);

    confirm->setPosition(kCentreX, kConfirmY);
    const engine::Size& buttonSize = confirm->getContentSize();
    price->setName("price");
    // The price is a child of the button, so it is centred in button coordinates and moves with
    // it.
    price->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    confirm->addChild(price);
    confirm->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) onConfirm();
    });
    backdrop.addChild(confirm, 0, kTagConfirm);

    // Shares the confirm button's centre and is added after it, so it shows on top while a bet is
    // under way.
    spinner->setPosition(kCentreX, kConfirmY);
    spinner->setVisible(false);
    backdrop.addChild(spinner, 0, kTagSpinner);
    return true;
}

void DoubleDownDiag::setDialogBox(int newBet) {
    bet = newBet;
    if (auto* spinner = backdropChild(kTagSpinner)) spinner->setVisible(false);
    // Widened before doubling so that a large bet cannot overflow an int: 1500000000 shows as
    // 3000000000.
    amountLabel->setString(vtos(2 * static_cast<long long>(bet)));
    priceLabel->setString(vtos(bet));
    // Both rows are laid out again after their texts change, because a longer number widens its
    // label and would otherwise run off centre or into its neighbour.
    if (auto* backdrop = getChildByTag(kTagBackdrop))
        if (auto* winLine = backdrop->getChildByName("winLine")) arrangeRow(*winLine);
    if (auto* confirm = dynamic_cast<engine::Button*>(backdropChild(kTagConfirm))) {
        if (auto* price = confirm->getChildByName("price")) arrangeRow(*price);
        // Having exactly the price is enough: with a bet of 500, 500 coins enable the button and
        // 499 disable it and turn the price red.
        confirm->setEnabled(coins(Global::rws) >= bet);
    }
    priceLabel->setColor(coins(Global::rws) < bet ? kShortColour : engine::kColorWhite);
}

bool DoubleDownDiag::sendBet() const {
    // Checked again at sending, since the wallet may have changed after setDialogBox set the
    // button. False means that nothing was sent.
    if (coins(Global::rws) < bet) return false;
    torvinet::packet request;
    // The owner must set this dialog's tag to the game's id before the bet is sent.
    std::int32_t gameId = getTag();
    std::int32_t amount = bet;
    Serializer::gameBet(true, request, gameId, amount);
    Global::send(request);
    return true;
}

engine::Node* DoubleDownDiag::backdropChild(Tag tag) const {
    engine::Node* backdrop = getChildByTag(kTagBackdrop);
    return backdrop ? backdrop->getChildByTag(tag) : nullptr;
}

void DoubleDownDiag::onConfirm() {
    if (!confirmCallback) return;
    // A copy is run so that the callback may replace confirmCallback without destroying the
    // function that is still executing.
    const std::function<void()> action = confirmCallback;
    action();
    // Done after the callback, so the dialog has to outlive it. The button stays locked and the
    // spinner turning until the next setDialogBox, which keeps a second press from confirming
    // again.
    if (auto* confirm = dynamic_cast<engine::Button*>(backdropChild(kTagConfirm))) confirm->setEnabled(false);
    if (auto* spinner = backdropChild(kTagSpinner)) spinner->setVisible(true);
}

