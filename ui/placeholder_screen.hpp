#pragma once

#include <string>
#include <string_view>

#include "client/global.hpp"
#include "client/networked_layer.hpp"
#include "client/screen_factory.hpp"

// A screen that is not built yet. It shows its own name and a button back to the home screen,
// and ignores every message, so that the flows that lead to it can already be followed.
class PlaceholderScreen : public NetworkedLayer {
public:
    // Whether challenge invites are offered on the screen (the lobby screens) or declined.
    enum class Invites { Declined, Offered };
    // Where the back button leads: home, back to the screen underneath (for a pushed screen),
    // or nowhere (the home screen itself).
    enum class BackButton { Home, Pop, None };

    void processNetwork(torvinet::packet&) override {}
    bool acceptGlobalMessages() override { return invites == Invites::Offered; }

    const std::string& getScreenName() const { return screenName; }

protected:
    bool setUpPlaceholder(std::string_view name, Invites invitesHere, BackButton back = BackButton::Home);
    // Shows a line under the name, replacing the one shown before, so that what a caller asked
    // of the screen can be seen.
    void showNote(const std::string& text);

private:
    void addTitle();
    void addBackButton(BackButton back);

    std::string screenName;
    Invites invites = Invites::Declined;
};

// A placeholder made by a create without arguments. Screen names itself in kName, says in
// kInvites whether invites are offered there and, when the real screen asks the server for
// something as it starts, writes that request in writeStartRequest.
template <class Screen>
class SimplePlaceholder : public PlaceholderScreen {
public:
    static Screen* create() { return createScreen<Screen>(); }

    bool init() override {
        if (!setUpPlaceholder(Screen::kName, Screen::kInvites)) return false;
        if constexpr (requires(torvinet::packet& request) { Screen::writeStartRequest(request); }) {
            torvinet::packet request;
            Screen::writeStartRequest(request);
            Global::send(request);
        }
        return true;
    }
};
