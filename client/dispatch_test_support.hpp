/*
 * Supplies the fixture and packet builders for the dispatch tests. The fixture installs an error
 * screen route that records each request and returns a labelled test screen, so a test can check
 * both the request and the scene change.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/global_test_support.hpp"
#include "foundation/semver.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"

struct ErrorRequest {
    std::string table;
    ErrorButton button;
    bool operator==(const ErrorRequest&) const = default;
};

// Lets a failed comparison print the table and button number instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const ErrorRequest& request) {
    return out << request.table << " / button " << static_cast<int>(request.button);
}

// A session whose error screen is a test screen that notes what it was asked to show.
class DispatchTest : public SessionTest {
protected:
    DispatchTest() {
        Global::routes.errorScreen.registerScreen([this](std::string_view table, ErrorButton button) {
            // The table arrives as a view, so its text is copied to outlive the call.
            errorRequests.push_back({std::string(table), button});
            return TestScreen::create("error");
        });
    }

    // A new current screen, shown from the next frame on.
    TestScreen* showScreen(bool acceptsInvites = false) {
        auto* screen = TestScreen::create("screen", acceptsInvites);
        // The first screen has to start the director; later ones go through replaceScene, which
        // also ends the screen before them.
        if (!engine.director().getRunningScene())
            startWith(screen);
        else
            Global::replaceScene(screen);
        return screen;
    }

    bool logged(const std::string& line) const { return log.text().find(line) != std::string::npos; }

    std::vector<ErrorRequest> errorRequests;
};

inline torvinet::packet versionPacket(SemVer version) {
    torvinet::packet p;
    Serializer::version(true, p, version);
    return p;
}

inline torvinet::packet homePacket() { return makePacket(ID_HOME, {1, 2, 3}); }
