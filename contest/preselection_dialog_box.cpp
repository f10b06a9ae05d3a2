/*
 * Runs the picker that fills one lineup slot. build() makes the fixed parts once and leaves the
 * picker hidden; setDialogBox() then resets them for one slot of a lineup and rebuilds the card
 * pages, so it has to run before any card can be touched. A touch goes through onCardTouched(),
 * which may show why the card is barred, offer a speed-up, or place and choose the card. Placing a
 * card asks for the performances of its athlete's lot, and setChart() draws them. The name of the
 * top box records whether a card is placed: while it is empty, charts are dropped.
 */
#include "contest/preselection_dialog_box.hpp"

#include <limits>

#include "client/global.hpp"
#include "contest/card_id_name.hpp"
#include "contest/card_info_lines.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/lineup_lists.hpp"
#include "contest/performance_chart.hpp"
#include "contest/speedup_dialog_box.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_prices.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/player_card.hpp"
#include "ui/screen_touches.hpp"
#include "ui/user_details.hpp"

using namespace contest_widgets;

namespace {

const engine::Vec2 kScreenCentre{540, 960};
const engine::Vec2 kTitleAt{540, 1660};
constexpr float kTitleSize = 55;
const engine::Vec2 kDateAt{40, 796};
constexpr float kDateSize = 40;
const engine::Vec2 kTopBoxFrameAt{540, 1320};
const engine::Vec2 kTopBoxAt{195, 1320};
constexpr float kTopBoxScale = 0.62f;
const engine::Vec2 kChartAt{720, 1245};
const engine::Vec2 kBackAt{120, 1670};
const engine::Vec2 kSelectAt{720, 940};
const engine::Vec2 kClearAt{360, 940};
// The largest int, so that the three dialogs lie over everything else in the picker.
constexpr int kDialogZ = std::numeric_limits<int>::max();

// The width is also the step from one page to the next in addPageCard(), which offsets highlights
// by whole pages. The two have to stay equal.
const engine::Size kPagesSize{1080, 800};
const engine::Vec2 kPagesIndicatorAt{0.5f, 0.05f};
// Eight cards a page and four a row make two rows, at y 600 and 600 - 330 = 270, with columns at x
// 150, 410, 670 and 930.
constexpr std::size_t kCardsPerRow = 4;
constexpr float kFirstRowY = 600;
constexpr float kRowSpacing = 330;
constexpr float kFirstCardX = 150;
constexpr float kCardSpacing = 260;
constexpr float kCardScale = 0.45f;

const engine::Vec2 kChartTitleAt{210, 340};
constexpr float kChartTextSize = 25;
const engine::Vec2 kMatchupAt{40, 410};
constexpr float kMatchupSize = 85;
constexpr engine::Color3B kMatchupColour{250, 205, 0};

// In these styles a touch chooses a card only if its widget state is NONE. In the others a cooling
// or training card may be chosen too.
bool strictChoice(GameStyle style) {
    return style == GAME_STYLE_EXHIBITION || style == GAME_STYLE_TOURNAMENT || style == GAME_STYLE_HEAD_TO_HEAD;
}

}  // namespace

PreselectionDialogBox* PreselectionDialogBox::create() {
    return engine::makeWith<PreselectionDialogBox>([](PreselectionDialogBox& dialog) { return dialog.build(); });
}

// Widgets that can't be made are tolerated: their pointers stay null and the other methods test
// for that. Only a failed Layer::init() fails the build.
bool PreselectionDialogBox::build() {
    if (!Layer::init()) return false;
    addSprite(*this, Tex::kHomescreenImg, kScreenCentre);
    if (UserDetails* bar = UserDetails::create(false, true, true, true, false)) addChild(bar);
    title = addLabel(*this, "SELECT STARTER", kHelveticaFont, kTitleSize, kTitleAt);
    dateLabel = addLabel(*this, "ELIGIBLE CARDS", kHelveticaFont, kDateSize, kDateAt);
    if (dateLabel) dateLabel->setAnchorPoint({0, 0});
    addSprite(*this, "select_box_single.png", kTopBoxFrameAt);
    chart = addSprite(*this, "select_chart_bg.png", kChartAt);
    if (chart) chart->setName("chart");
    if (engine::Button* back = addButton(*this, samePicture("back_button.png"), kBackAt, 0, [this] {
            Util::soundNavBack();
            setVisible(false);
        }))
        back->setName("pickerBack");
    addButtonsAndDialogs();

    // Keeps touches from reaching the lineup underneath while the picker is open. The picker
    // starts hidden, and setDialogBox() doesn't show it, so the opener has to.
    ui::swallowTouchesWhileVisible(*this);
    setVisible(false);
    return true;
}

void PreselectionDialogBox::addButtonsAndDialogs() {
    selectButton = addButton(*this, samePicture("select_button.png"), kSelectAt, 0, [this] { select(); });
    if (selectButton) {
        selectButton->setName("select");
        selectButton->setEnabled(false);
    }
    clearButton = addButton(*this, {"clear_button.png", "clear_button_pressed.png", "clear_button_pressed.png"},
                            kClearAt, 0, [this] { clear(); });
    if (clearButton) {
        clearButton->setName("clear");
        clearButton->setEnabled(false);
    }

    speedupDialog = SpeedupDialogBox::create();
    if (speedupDialog) {
        speedupDialog->setName("pickerSpeedupDialog");
        speedupDialog->setPosition(kScreenCentre);
        speedupDialog->payCallback = [this] { pay(); };
        // Closing forgets the card, so speedupCard is only filled between a touch on a cooling
        // card and the closing of the dialog. pay() relies on it in that time, including for a
        // second try after a refused payment.
        speedupDialog->closeCallback = [this] {
            speedupCard = {};
            speedupDialog->setVisible(false);
        };
        addChild(speedupDialog, kDialogZ);
    }
    infoDialog = CustDialogBox::create();
    if (infoDialog) {
        infoDialog->setName("pickerInfoDialog");
        infoDialog->setPosition(kScreenCentre);
        addChild(infoDialog, kDialogZ);
    }
    insufficientFundsDialog = CustDialogBox::create();
    if (insufficientFundsDialog) {
        insufficientFundsDialog->setName("pickerInsufficientFundsDialog");
        insufficientFundsDialog->setPosition(kScreenCentre);
        insufficientFundsDialog->setDialogBox("SORRY, INSUFFICIENT FUNDS.", "WIN DRAFTS TO EARN MORE STACKS!", "OK", "",
                                              CustDialogBox::kModeOneButton);
        addChild(insufficientFundsDialog, kDialogZ);
    }
}

// Everything left from the last slot is reset before addPages() runs. That order matters:
// addPages() may preselect the slot's own card, which fills the top box and chart and enables the
// buttons, and a later reset would undo it. With a null lineup the old contents stay as they are.
void PreselectionDialogBox::setDialogBox(Preselection* lineup, const Preselection::SlotIds& ids, int dialogSlot) {
    owner = lineup;
    slot = dialogSlot;
    if (!owner) return;
    if (title) {
        title->setString("SELECT STARTER #" + std::to_string(slot + 1));
        title->setVisible(owner->isH2hTutorial());
    }
    selectedCard = {};
    const GameStyle style = owner->getKey().style;
    for (engine::Button* button : {selectButton, clearButton}) {
        if (!button) continue;
        button->setEnabled(false);
        button->setVisible(style == GAME_STYLE_EXHIBITION || style == GAME_STYLE_FRIENDLY);
    }
    if (chart) chart->removeAllChildren();

    // A fresh sprite has no name, which is how setChart() knows that no card is placed yet.
    if (topBox) topBox->removeFromParent();
    topBox = addSprite(*this, "selectplayers_empty.png", kTopBoxAt);
    if (topBox) topBox->setScale(kTopBoxScale);

    if (dateLabel) dateLabel->setString(Util::shortDate(owner->getEvent().name) + " - AVAILABLE CARDS");
    addPages(ids);
}

void PreselectionDialogBox::addPages(const Preselection::SlotIds& ids) {
    if (pages) pages->removeFromParent();
    // The highlights hang inside the page view just removed, so the pointer must not outlive it,
    // even if no new page view can be made.
    highlights = nullptr;
    pages = addPageView(*this, kPagesSize, {0, 0}, kPagesIndicatorAt);
    if (!pages) return;
    pages->setName("pickerPages");
    highlights = engine::Node::create();
    if (highlights) {
        highlights->setName("highlights");
        // Inside the scrolling container the highlights move along with the pages, and z -1 puts
        // them behind the cards.
        pages->getInnerContainer()->addChild(highlights, -1);
    }
    const std::vector<Card>& eligible = owner->getEligibleCards();
    const std::vector<Card>& offDay = owner->getOffDayCards();
    const std::size_t count = eligible.size() + offDay.size();
    // Rounds up: 17 cards give (17 + 7) / 8 = 3 pages, 8 give 1 and none give 0. All pages are
    // added before the first card, because addPageCard() looks its page up by index.
    const std::size_t pageCount = (count + kCardsPerPage - 1) / kCardsPerPage;
    pages->setIndicatorEnabled(pageCount >= 2);
    for (std::size_t p = 0; p < pageCount; ++p)
        if (engine::Node* page = engine::Node::create()) pages->addPage(page);

    // The clamp only guards the array access. An empty slot holds -1, which matches no ordinary
    // card id, so nothing is preselected.
    const std::int32_t ownId = ids[static_cast<std::size_t>(std::clamp(slot, 0, Preselection::kSlotCount - 1))];
    // One running index covers both lists, with eligible cards first and off-day cards after them.
    // With 15 eligible cards, index 16 is offDay[1].
    for (std::size_t r = 0; r < count; ++r) {
        const bool isOffDay = r >= eligible.size();
        const Card& card = isOffDay ? offDay[r - eligible.size()] : eligible[r];
        const auto id = static_cast<std::int32_t>(card.cardId);
        bool elsewhere = false;
        for (int i = 0; i < Preselection::kSlotCount; ++i)
            elsewhere = elsewhere || (i != slot && ids[static_cast<std::size_t>(i)] == id);
        addPageCard(r, {card, isOffDay, playsIn(card, owner->getStartedLots()), elsewhere});
        // The slot's own card is chosen whatever its state, without the checks of onCardTouched().
        // Its highlight must exist by now, so this follows addPageCard().
        if (id == ownId) {
            placeCardInSlot(card);
            choose(card);
        }
    }
}

void PreselectionDialogBox::addPageCard(std::size_t r, const Listed& listed) {
    const std::vector<engine::Node*> pageNodes = pages->getPages();
    const std::size_t pageIndex = r / kCardsPerPage;
    if (pageIndex >= pageNodes.size()) return;
    const std::size_t row = (r % kCardsPerPage) / kCardsPerRow;
    const std::size_t column = r % kCardsPerRow;
    const engine::Vec2 at{kFirstCardX + kCardSpacing * static_cast<float>(column),
                          kFirstRowY - kRowSpacing * static_cast<float>(row)};

    PlayerCard* widget = PlayerCard::create(listed.card, static_cast<std::uint64_t>(owner->getFetchTime()), true, true);
    if (!widget) return;
    widget->setScale(kCardScale);
    widget->setName(cardIdName(listed.card.cardId));
    widget->setPosition(at);
    if (listed.offDay)
        widget->setState(PlayerCard::CardState::OFF_DAY);
    else if (listed.started)
        widget->setState(PlayerCard::CardState::PLAYING);
    // stateOn is assigned after the state was set, so the same state is set once more for the
    // widget to take the new flag into account.
    widget->stateOn =
        strictChoice(owner->getKey().style) || widget->getState() == PlayerCard::CardState::OFF_DAY;
    widget->setState(widget->getState());
    // The callback keeps its own copy of listed, since addPages() passes a temporary that is gone
    // after this call. The widget pointer is good for as long as the widget that holds the
    // callback.
    widget->tapCallback = [this, widget, listed] { onCardTouched(*widget, listed); };
    pageNodes[pageIndex]->addChild(widget);

    if (highlights) {
        // Highlights share one container for all pages, so the page offset is added by hand: the
        // first card of the third page sits at x 2 * 1080 + 150 = 2310.
        const engine::Vec2 highlightAt{static_cast<float>(pageIndex) * kPagesSize.width + at.x, at.y};
        if (engine::Sprite* highlight = addSprite(*highlights, "preau_selection.png", highlightAt)) {
            highlight->setScale(kCardScale);
            highlight->setTag(static_cast<int>(listed.card.cardId));
            highlight->setVisible(false);
        }
    }
    if (listed.placedElsewhere)
        if (engine::Sprite* mark = addSprite(*pageNodes[pageIndex], "selected.png", at)) {
            mark->setName("selected");
            mark->setScale(kCardScale);
        }
}

// The order of the tests decides. Off-day and started cards only get an explanation, in every
// style. Next come cards that may be chosen, so a cooling card in a friendly game is chosen and
// gets no speed-up offer unless it already sits in another slot. What remains and isn't cooling,
// such as a training card in an exhibition, is ignored.
void PreselectionDialogBox::onCardTouched(const PlayerCard& widget, const Listed& listed) {
    const Card& card = listed.card;
    const GameStyle style = owner->getKey().style;
    if (listed.offDay) {
        showInfo(offDayLines(card));
    } else if (listed.started) {
        showInfo(startedLines(card, style));
    } else if (!listed.placedElsewhere &&
               (!strictChoice(style) || widget.getState() == PlayerCard::CardState::NONE)) {
        placeCardInSlot(card);
        choose(card);
    } else if (widget.getState() == PlayerCard::CardState::COOLDOWN && speedupDialog) {
        speedupCard = card;
        speedupDialog->setDialogBox(cardDisplayName(card), cooldownSpeedupCost(widget.getCooldownRemaining()));
        speedupDialog->setVisible(true);
    }
}

// Call it after placeCardInSlot(), which hides all highlights; the other way round the new card
// would lose its own.
void PreselectionDialogBox::choose(const Card& card) {
    showHighlight(card.cardId);
    selectedCard = card;
    if (clearButton) clearButton->setEnabled(true);
    if (selectButton) selectButton->setEnabled(true);
}

void PreselectionDialogBox::showInfo(const CardInfoLines& lines) {
    if (!infoDialog) return;
    infoDialog->setDialogBox(lines.line1, lines.line2, "OK", "", CustDialogBox::kModeOneButton);
    infoDialog->setVisibleDialogBox(true);
}

void PreselectionDialogBox::hideHighlights() {
    if (!highlights) return;
    for (engine::Node* highlight : highlights->getChildren()) highlight->setVisible(false);
}

// The tag is the card id given in addPageCard(). An id without a highlight changes nothing.
void PreselectionDialogBox::showHighlight(std::uint32_t cardId) {
    if (!highlights) return;
    if (engine::Node* highlight = highlights->getChildByTag(static_cast<int>(cardId))) highlight->setVisible(true);
}

// Sends a request on each call, even for the card already shown. The spinner turns until
// setChart(), clear() or the next reset empties the chart.
void PreselectionDialogBox::placeCardInSlot(const Card& card) {
    if (!topBox || !owner) return;
    topBox->removeAllChildren();
    topBox->setName(cardIdName(card.cardId));
    if (PlayerCard* widget = PlayerCard::create(card, static_cast<std::uint64_t>(owner->getFetchTime()), true, true)) {
        const GameStyle style = owner->getKey().style;
        widget->stateOn = style == GAME_STYLE_TOURNAMENT || style == GAME_STYLE_EXHIBITION;
        widget->setState(widget->getState());
        const engine::Size& size = topBox->getContentSize();
        widget->setPosition(size.width / 2, size.height / 2);
        topBox->addChild(widget);
    }
    hideHighlights();
    if (chart) {
        chart->removeAllChildren();
        if (LoadingSpinner* spinner = LoadingSpinner::create()) {
            const engine::Size& size = chart->getContentSize();
            spinner->setPosition(size.width / 2, size.height / 2);
            chart->addChild(spinner, 0, kChartSpinnerTag);
        }
    }
    torvinet::packet request;
    // A local copy, because the serializer takes the id by a reference it can also write to: the
    // same function reads requests when its first argument is false.
    std::int32_t lotId = card.athlete.lotId;
    Serializer::lotPerformancesReq(true, request, lotId);
    Global::send(request);
}

void PreselectionDialogBox::setChart(const LotChart& lotChart) {
    if (!chart) return;
    chart->removeAllChildren();
    // A chart that arrives after clear() finds an unnamed top box and leaves the chart empty,
    // spinner included.
    if (!topBox || topBox->getName().empty() || !owner) return;
    addLabel(*chart, "FANTASY POINTS vs. LEAGUE AVG", kHelveticaFont, kChartTextSize, kChartTitleAt);
    // The first part of the chart is the lot id. For a lot that isn't among the upcoming ones,
    // only the heading remains and the id is logged.
    const auto lot = owner->getUpcomingLots().find(lotChart.first);
    if (lot == owner->getUpcomingLots().end()) {
        gameLog().error("Couldn't find lot for matchup ID {}", lotChart.first);
        return;
    }
    const Matchup& matchup = lot->second.matchup;
    if (engine::Label* label =
            addLabel(*chart, matchup.team + " " + Util::tolower(matchup.venue) + " " + matchup.opponent, kHelveticaFont,
                     kMatchupSize, kMatchupAt)) {
        label->setAnchorPoint({0, 0.5f});
        label->setColor(kMatchupColour);
    }
    addPerformanceColumns(*chart, lotChart.second);
}

// selectedCard is left alone here, because selectCallback takes the card from it. Hiding the
// picker is also left to the callback.
void PreselectionDialogBox::select() {
    if (clearButton) clearButton->setEnabled(false);
    Util::soundEffect(kSoundSelect);
    if (selectCallback) selectCallback();
}

// The callback comes last, when the picker already holds no card. Emptying the top box's name is
// what makes setChart() ignore a reply still on its way.
void PreselectionDialogBox::clear() {
    if (selectButton) selectButton->setEnabled(false);
    if (topBox) {
        topBox->setName("");
        topBox->removeAllChildren();
    }
    selectedCard = {};
    hideHighlights();
    if (chart) chart->removeAllChildren();
    Util::soundNavBack();
    if (clearCallback) clearCallback();
}

// The payment is tried first, and the dialog appears only if payForSpeedup() returns false. A
// refusal that the server sends later doesn't come through here.
void PreselectionDialogBox::pay() {
    if (owner && !owner->payForSpeedup(speedupCard) && insufficientFundsDialog)
        insufficientFundsDialog->setVisibleDialogBox(true);
}
