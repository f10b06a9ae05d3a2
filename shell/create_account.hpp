#pragma once

#include <cstdint>
#include <string>

#include "client/networked_layer.hpp"
#include "protocol/error_code.hpp"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine
class CustDialogBox;
struct GameCenterData;
struct User;

// The kind of account NEXT makes; Google and Facebook share their numbers with Login's modes.
enum class CreateAccountType : std::int32_t { GameCenter = 1, Google = 2, Facebook = 3, Guest = 4 };

// The new user's team picker: the chosen logo becomes the avatar, and NEXT makes the account.
// Main thread only.
class CreateAccount : public NetworkedLayer {
public:
    static CreateAccount* create();

    bool init() override;
    void deinit() override {}
    // Adds NEXT, which sends the request of the kind; the tokens the kind does not use are empty.
    void setCreateType(CreateAccountType type, const GameCenterData& gameCenter, const std::string& googleToken,
                       const std::string& facebookToken);
    void updateIndexDisplay();
    void processNetwork(torvinet::packet& packet) override;
    void createResp(ErrorCode code, const User& user, const std::string& token);

protected:
    ~CreateAccount() override = default;

private:
    void showAvatar(std::int32_t index);
    void sendCreateRequest(CreateAccountType type, const GameCenterData& gameCenter, const std::string& googleToken,
                           const std::string& facebookToken);

    std::int32_t avatarIndex = 1;
    CustDialogBox* errorDialog = nullptr;
    engine::Node* avatarNode = nullptr;
    engine::Label* indexLabel = nullptr;
    // Disabled while a request waits for its reply, so that one press makes one account.
    engine::Button* nextButton = nullptr;
};
