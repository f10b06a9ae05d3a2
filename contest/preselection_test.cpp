#include "contest/preselection.hpp"

#include <gtest/gtest.h>

#include "client/global_test_support.hpp"
#include "engine/widgets/label.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"

namespace {

using PreselectionTest = SessionTest;

const MatchmakeKey kKey{812, static_cast<GameStyle>(5), 0};

TEST_F(PreselectionTest, KeepsItsKeyShowsItsNameAndAsksForTheContestAsItStarts) {
    LoopbackSession server(engine);
    ASSERT_TRUE(server.connect());
    auto* screen = Preselection::create(kKey);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getKey().eventId, 812);
    auto* title = dynamic_cast<engine::Label*>(screen->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Preselection");

    ASSERT_TRUE(server.pumpUntil([&] { return server.receivedFromClient(ID_PRESELECT); }));
    torvinet::packet request = server.fromClient.back();
    std::int32_t eventId = 0;
    Serializer::preselectReq(false, request, eventId);
    EXPECT_EQ(eventId, 812);
}

TEST_F(PreselectionTest, BackButtonOpensTheHomeScreenWhenOneIsInstalled) {
    Global::getInstance();
    auto* screen = Preselection::create(kKey);
    Global::setNetworkedLayer(screen);
    engine.runScene(screen);
    auto* back = screen->getChildByName("back");
    ASSERT_NE(back, nullptr);
    const engine::Vec2 at = back->getPosition();

    engine.tap(at);
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
    EXPECT_NE(log.text().find("error No home screen to go back to"), std::string::npos);

    TestScreen* home = nullptr;
    Global::routes.home.registerScreen([&](const HomeOpening&) { return home = TestScreen::create("home"); });
    engine.tap(at);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Global::getNetworkedLayer(), home);
}

}  // namespace
