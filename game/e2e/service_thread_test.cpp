#include <gtest/gtest.h>

#include "client/service_thread.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "shell/login.hpp"

namespace {

// The network service on its own thread, as the desktop host runs it, racing the launch's
// own foreground step to start the connection: whichever wins, there is one client. The
// frames leave the manual clock where it is, so that the polls on real time see no silence.
TEST(ServiceThreadLaunch, ReachesSignInOverOneConnection) {
    AppRig rig;
    rig.server.start();
    ServiceThread service;
    rig.app.launch();
    ASSERT_TRUE(torvinet::tools::poll_until([&] {
        rig.engine.director().mainLoop();
        return dynamic_cast<Login*>(rig.shown()) != nullptr;
    }));
    EXPECT_EQ(rig.server.handshakeCount(), 1u);
    EXPECT_EQ(rig.server.connectedCount(), 1u);
    service.stop();
    EXPECT_EQ(Global::net->address(), "") << "the service stops the connection as it ends";
}

}  // namespace
