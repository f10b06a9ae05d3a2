/*
 * Puts one screen in charge of two exchanges with the server. A name goes from the text box
 * through updateUsername() into a request, and its answer comes back to usernameResp(). A team
 * goes from the chooser's index into a request sent on CONFIRM, and its answer carries the avatar.
 * The layer is the delegate of its own text box, so the end of an edit returns to it as well.
 */
#pragma once

#include <cstdint>
#include <string>

#include "client/networked_layer.hpp"
#include "engine/ui/edit_box.hpp"
#include "protocol/error_code.hpp"

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine
class CustDialogBox;
class SettingsPanel;
struct User;

// The signed-in user's own profile: who the user is, then either the one-time user-name change
// (while "ShowUpdateUsername" is set) or the favourite-team chooser that sets the avatar; the
// achievements and the settings panel. Main thread only.
class UserProfile : public NetworkedLayer, public engine::EditBoxDelegate {
public:
    // The spinner has no getter; look it up with getChildByTag() and this tag.
    enum Tag { kTagSpinner = 0 };
    // Counted from the tap on SIGN IN, after which the dialog hides by itself.
    static constexpr float kSignInDialogSeconds = 3.0f;

    static UserProfile* create();

    bool init() override;
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }
    void editBoxReturn(engine::EditBox& box) override;

    // Acts on the code and the name; the user that comes with them is not read.
    void usernameResp(ErrorCode code, const User& user, const std::string& name);
    void updateIndexDisplay();

    std::int32_t getFavTeamIndex() const { return favTeamIndex; }
    engine::Label* getErrorLabel() const { return errorLabel; }
    engine::Label* getIndexLabel() const { return indexLabel; }
    engine::EditBox* getNameBox() const { return nameBox; }
    engine::Layer* getUsernamePanel() const { return usernamePanel; }
    engine::Layer* getFavTeamPanel() const { return favTeamPanel; }
    engine::Node* getFavTeamPicture() const { return favTeamPicture; }
    engine::Sprite* getPopup() const { return popup; }
    CustDialogBox* getMessageDialog() const { return messageDialog; }
    CustDialogBox* getGoogleDialog() const { return googleDialog; }
    SettingsPanel* getSettingsPanel() const { return settingsPanel; }

protected:
    ~UserProfile() override = default;

private:
    // Where both panels put their action button and its caption.
    static constexpr float kActionY = 400;

    void addUsernamePanel();
    void addFavTeamPanel();
    void addGoogleDialog();
    void addAchievementsButton();
    void updateUsername();
    void showFavTeam(std::int32_t index);
    void confirmFavTeam();
    void avatarResp(ErrorCode code, std::int32_t avatar);
    void showUsernameSuccess(const std::string& name);
    void showMessage(const std::string& line1, const std::string& line2, const std::string& button);
    void showSpinner(bool shown);

    // Null until addUsernamePanel() has run, so the name code checks it before each use.
    engine::Label* errorLabel = nullptr;
    CustDialogBox* messageDialog = nullptr;
    engine::EditBox* nameBox = nullptr;
    CustDialogBox* googleDialog = nullptr;
    engine::Layer* usernamePanel = nullptr;
    engine::Layer* favTeamPanel = nullptr;
    // One-based, from 1 to 30. An avatar outside that range, such as 0, 31 or -4, opens the
    // chooser at 1.
    std::int32_t favTeamIndex = 1;
    engine::Sprite* popup = nullptr;
    engine::Label* indexLabel = nullptr;
    engine::Node* favTeamPicture = nullptr;
    // Disabled by a tap on CONFIRM and left disabled when the server refuses the team.
    engine::Button* confirmButton = nullptr;
    SettingsPanel* settingsPanel = nullptr;
};
