/*
 * Shows the mode chooser as a page view that is built only when the server has answered. init()
 * puts up the frame of the screen with a spinner and sends the request; processNetwork() takes the
 * reply, stores the next free play and calls createEventsMenu(), which adds the two pages and the
 * enter button. What that step stores, the event id, the status text and whether the tournament is
 * playable, decides later what enter() does.
 */
#include "contest/available_events.hpp"

#include <limits>

#include "client/global.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/preselection.hpp"
#include "contest/tournament_status.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/analytics.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "client/screen_factory.hpp"
#include "ui/user_details.hpp"

using namespace contest_widgets;

namespace {

// Set on the spinner in init() so that createEventsMenu() can find it again without a member.
constexpr int kSpinnerTag = 2;
constexpr NavScreen kNavChooser = 4;
constexpr float kTitleSize = 55;
constexpr float kStatusSize = 50;
constexpr float kStatusY = 150;
constexpr float kPagesHeight = 1200;
constexpr float kPagesY = 400;
constexpr float kEnterY = 180;
const engine::Vec2 kTitleAt{540, 1680};
const engine::Vec2 kIndicatorAt{0.5f, 0.015f};
const std::string kTournamentPicture = "play_tournament.png";
const std::string kTournamentDisabledPicture = "play_tournament_disabled.png";

// Turns a delay into a point in time in whole seconds: with cur_time() at 5,000,999 ms, a delay of
// 5400 gives 10400.
std::int64_t nowPlus(std::int64_t seconds) {
    std::int64_t at = 0;
    // A sum can overflow only when both terms have the same sign, so the sign of the delay tells
    // which limit to return.
    if (__builtin_add_overflow(static_cast<std::int64_t>(cur_time() / 1000), seconds, &at))
        at = seconds > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return at;
}

// A page of the view holding the mode's picture at its centre; the picture only shows.
engine::Button* addModePage(engine::PageView& pages, const std::string& picture) {
    engine::Node* page = engine::Node::create();
    if (!page) return nullptr;
    pages.addPage(page);
    // Read after addPage, so the picture is centred on the size the page has inside the view.
    const engine::Size& size = page->getContentSize();
    return addButton(*page, samePicture(picture), {size.width / 2, size.height / 2}, 0, nullptr);
}

}  // namespace

AvailableEvents* AvailableEvents::create(const MatchmakeKey& key) { return createScreen<AvailableEvents>(key); }

bool AvailableEvents::init(const MatchmakeKey& contest) {
    if (!setUp()) return false;
    key = contest;
    // Holds the background now and the pages and enter button once the reply is in. The title,
    // user bar, back button and dialog belong to the screen itself.
    container = engine::Node::create();
    if (!container) return false;
    addChild(container);
    addSprite(*container, Tex::kHomescreenImg, {visibleSize.width / 2, visibleSize.height / 2});
    addLabel(*this, "CHOOSE GAME MODE", kHelveticaFont, kTitleSize, kTitleAt);
    if (UserDetails* bar = UserDetails::create(false, true, true, true, false)) addChild(bar);
    addBackButton();
    dialog = CustDialogBox::create();
    // The largest order keeps the dialog above the other children. It may be null, so enter()
    // tests it before use.
    if (dialog) addChild(dialog, std::numeric_limits<int>::max());
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(spinner, 0, kSpinnerTag);
    }
    torvinet::packet request;
    bool fromDetails = false;
    Serializer::availableTournamentReq(true, request, fromDetails);
    Global::send(request);
    Analytics::navigate(kNavChooser);
    return true;
}

void AvailableEvents::addBackButton() {
    addButton(*this, samePicture("back_button.png"), kBackButtonAt, 0, [] {
        Util::soundNavBack();
        Global::routes.home.open({});
    });
}

// Other messages are ignored here.
void AvailableEvents::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_AVAILABLE_TOURNAMENT) return;
    Tournament tournament;
    std::int64_t secondsToFreePlay = 0;
    Serializer::availableTournamentResp(false, packet, tournament, secondsToFreePlay);
    // The server sends a delay, which is stored as a point in time so that it stays right as time
    // passes.
    Setting::setNextFreePlay(nowPlus(secondsToFreePlay));
    createEventsMenu(tournament);
}

void AvailableEvents::createEventsMenu(const Tournament& tournament) {
    if (engine::Node* spinner = getChildByTag(kSpinnerTag)) spinner->setVisible(false);
    Event current;
    std::size_t index = 0;
    // When no event is current, the id ends up 0: a tournament naming event 99 that is not in its
    // list is one such case.
    getCurrentEvent(tournament, current, index);
    currentEventId = current.id;

    pages = addPageView(*container, {visibleSize.width, kPagesHeight}, {0, kPagesY}, kIndicatorAt);
    // Without a page view there is no enter button either, so enter() can use pages without a null
    // test.
    if (!pages) return;
    // The order of these two calls must match the Page values: the challenge is page 0, the
    // tournament page 1.
    addModePage(*pages, "play_exhibition.png");
    engine::Button* tournamentButton = addModePage(*pages, kTournamentPicture);

    // The flag goes into tournamentPage and its result is stored again, so eligibility outlasts a
    // drop in trophies: a user who once had 40 can still play with 39.
    bool eligible = Setting::get(Setting::kTournamentEligible);
    const TournamentPage page = tournamentPage(tournament, currentEventId, index, walletAmount(RewardType::TROPHIES), eligible);
    Setting::set(Setting::kTournamentEligible, eligible);
    statusText = page.status;
    playable = page.playable;
    if (tournamentButton) {
        if (page.disabled)
            tournamentButton->loadPictures(kTournamentDisabledPicture, kTournamentDisabledPicture,
                                           kTournamentDisabledPicture);
        addLabel(*tournamentButton, statusText, kAgencyFont, kStatusSize,
                 {tournamentButton->getContentSize().width / 2, kStatusY});
    }
    // Otherwise the view stays on its first page, the challenge.
    if (playable) pages->setCurrentPageIndex(kTournamentPage);
    addEnterButton();
}

void AvailableEvents::addEnterButton() {
    addButton(*container, {"tournament_enter_button.png", "", ""}, {visibleSize.width / 2, kEnterY}, 0,
              [this] { enter(); });
}

void AvailableEvents::enter() {
    Util::soundNavFwd();
    if (pages->getCurrentPageIndex() == kChallengePage) {
        // Only the style is replaced; the event id and the extra value go on as the caller gave
        // them.
        key.style = GAME_STYLE_HEAD_TO_HEAD;
        Global::replaceScene(Preselection::create(key));
    } else if (playable) {
        // The tournament gets a fresh key made from the current event, not the one the screen was
        // opened with.
        Global::routes.tournament.open({currentEventId, GAME_STYLE_TOURNAMENT, 0});
    } else if (dialog) {
        dialog->setDialogBox(statusText, "", "OK", "", CustDialogBox::kModeOneButton);
        dialog->setVisibleDialogBox(true);
    }
}
