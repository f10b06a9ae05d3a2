#pragma once

#include <cstdint>
#include <string>

#include "client/networked_layer.hpp"
#include "protocol/error_code.hpp"

namespace engine {
class Label;
}
class CustDialogBox;
struct User;

// Where the Facebook sign-in stands: 0 nothing asked, 1 waiting for the platform, 2 signed in,
// 3 failed. Global because the platform's answer arrives in a callback that holds no screen.
extern std::int32_t facebookState;

// The sign-in screen: silent sign-in with the stored token, or the intro and the choice of
// Facebook, Google or a guest account. Main thread only.
class Login : public NetworkedLayer {
public:
    // The tags of the two red lines under the choices.
    enum ErrorLine { kErrorLineTop = 0, kErrorLineBottom = 1 };
    // What loginMode holds; Google and Facebook share the numbers of the account kinds.
    enum Mode : std::int32_t { kModeNone = 0, kModeGoogle = 2, kModeFacebook = 3 };

    static Login* create();

    bool init() override;
    void update(float dt) override;
    void processNetwork(torvinet::packet& packet) override;
    void loginError(ErrorCode code);

protected:
    ~Login() override = default;

private:
    // Layout, in the order the screen stacks it.
    void addManualSignInLayer();
    void addChoicesLayer();
    void addDialogs();
    void addErrorLines();
    void addIntroLayer();
    void playIntro();

    void startSilentSignIn(const std::string& token);
    void onStart();
    void onFacebook();
    void onGoogle();
    void onGuestConfirmed();
    void pollGoogle();
    void pollFacebook();

    void onLoginReply(ErrorCode code, const User& user, const std::string& token);
    void onAccountUnknown();
    void onSilentSignInRefused(ErrorCode code);
    void onSignedIn(const User& user, const std::string& token);
    engine::Label* errorLine(ErrorLine line) const;

    bool pollingDone = false;
    std::int32_t loginMode = kModeNone;
    engine::Layer* introLayer = nullptr;
    engine::Layer* choicesLayer = nullptr;
    engine::Layer* manualSignInLayer = nullptr;
    CustDialogBox* guestDialog = nullptr;
    CustDialogBox* googleDialog = nullptr;
    CustDialogBox* facebookDialog = nullptr;
    // The stored token was sent and its reply is still to come.
    bool silentSignInPending = false;
};
