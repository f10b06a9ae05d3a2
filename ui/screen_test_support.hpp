#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/global_test_support.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/widgets/label.hpp"
#include "ui/placeholder_screen.hpp"

// What a route entry opens while its own folder is not in the test: a placeholder named
// after the screen the entry stands for.
class StandInScreen : public PlaceholderScreen {
public:
    static StandInScreen* create(std::string_view name) { return createScreen<StandInScreen>(name); }

    using NetworkedLayer::init;
    bool init(std::string_view name) { return setUpPlaceholder(name, Invites::Declined); }
};

// Every screen entry opens its stand-in; a folder's test then registers its own screens over
// them.
inline void registerStandIns(ScreenRoutes& routes) {
    routes.forEachScreen([](auto& route) {
        route.registerScreen([name = route.screenName()](auto&&...) -> NetworkedLayer* {
            return StandInScreen::create(name);
        });
    });
}

// The error screen and the session's dialogs belong to the launch: without them a time-out or
// an invite in a screen test leaves the screen as it is.
inline void withoutSessionScreens(ScreenRoutes& routes) {
    routes.errorScreen.registerScreen({});
    routes.inviteDialog = {};
    routes.quitDialog = {};
}

// A fresh session with the generated assets and stand-ins behind every route entry, for
// screens and widgets that open screens.
class ScreenTest : public SessionTest {
protected:
    ScreenTest() {
        engine::FileUtils::instance().setResourceRoot(VANTRY_ASSET_ROOT);
        engine::FileUtils::instance().setSearchPaths({"res/HD"});
        registerStandIns(Global::routes);
        withoutSessionScreens(Global::routes);
    }
    ~ScreenTest() override {
        engine::FileUtils::instance().setResourceRoot(savedRoot);
        engine::FileUtils::instance().setSearchPaths(savedPaths);
    }

    // Current and running, as the screen before it would have left it.
    template <class Screen>
    Screen* start(Screen* screen) {
        Global::getInstance();
        if (engine.director().getRunningScene()) {
            Global::replaceScene(screen);
            engine.stepFrames(1);
        } else {
            Global::setNetworkedLayer(screen);
            engine.runScene(screen);
        }
        return screen;
    }

    // The name a placeholder shows, the class name of any other screen; empty without one.
    static std::string currentScreenName() {
        NetworkedLayer* current = Global::getNetworkedLayer();
        if (!current) return {};
        auto* placeholder = dynamic_cast<PlaceholderScreen*>(current);
        return placeholder ? placeholder->getScreenName() : screenClassName(*current);
    }

    // The text of the child label of that name; "<none>" without one.
    static std::string labelNamed(const engine::Node* parent, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(parent->getChildByName(name));
        return label ? label->getString() : "<none>";
    }

    // A tap at the middle of the node's content.
    void tapOn(const engine::Node& node) {
        const engine::Size& size = node.getContentSize();
        engine.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // The names of the messages sent since the test began, in order.
    std::vector<std::string> sentMessages() const {
        std::vector<std::string> names;
        const std::string text = log.text();
        const std::string mark = "info Sending ";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            const auto begin = at + mark.size();
            names.push_back(text.substr(begin, text.find('\n', begin) - begin));
        }
        return names;
    }

private:
    std::filesystem::path savedRoot = engine::FileUtils::instance().resourceRoot();
    std::vector<std::string> savedPaths = engine::FileUtils::instance().searchPaths();
};
