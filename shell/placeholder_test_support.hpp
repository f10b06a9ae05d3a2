#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/global_test_support.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/widgets/label.hpp"
#include "shell/main_menu.hpp"
#include "shell/placeholder_screen.hpp"

// A fresh session with the generated assets, for screens and widgets that open screens.
class ShellScreenTest : public SessionTest {
protected:
    ShellScreenTest() {
        engine::FileUtils::instance().setResourceRoot(VANTRY_ASSET_ROOT);
        engine::FileUtils::instance().setSearchPaths({"res/HD"});
    }
    ~ShellScreenTest() override {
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

    // The name a placeholder shows, "MainMenu" for the home screen; empty for any other screen.
    static std::string currentScreenName() {
        if (dynamic_cast<MainMenu*>(Global::getNetworkedLayer())) return "MainMenu";
        auto* placeholder = dynamic_cast<PlaceholderScreen*>(Global::getNetworkedLayer());
        return placeholder ? placeholder->getScreenName() : std::string();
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
