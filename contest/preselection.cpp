#include "contest/preselection.hpp"

#include "client/global.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/log.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "shell/screen_factory.hpp"

std::function<NetworkedLayer*()> Preselection::homeScreen;

namespace {

constexpr float kTitleFontSize = 80;
constexpr float kTitleY = 1695;
const engine::Vec2 kBackButtonAt{120, 1670};
const engine::Size kBackButtonSize{200, 120};

void goHome() {
    if (!Preselection::homeScreen) {
        gameLog().error("No home screen to go back to");
        return;
    }
    Global::replaceScene(Preselection::homeScreen());
}

}  // namespace

Preselection* Preselection::create(const MatchmakeKey& key) { return createScreen<Preselection>(key); }

bool Preselection::init(const MatchmakeKey& contest) {
    if (!setUp()) return false;
    key = contest;
    addTitle();
    addBackButton();
    torvinet::packet request;
    Serializer::preselectReq(true, request, key.eventId);
    Global::send(request);
    return true;
}

void Preselection::processNetwork(torvinet::packet&) {}

void Preselection::addTitle() {
    auto* title = engine::Label::createWithSystemFont("Preselection", "Arial", kTitleFontSize);
    if (!title) return;
    title->setName("title");
    title->setPosition(visibleSize.width / 2, kTitleY);
    addChild(title);
}

void Preselection::addBackButton() {
    auto* back = engine::Button::create("back_button.png");
    back->setName("back");
    back->setContentSize(kBackButtonSize);
    back->setPosition(kBackButtonAt);
    back->setTouchHandler([](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) goHome();
    });
    addChild(back);
}
