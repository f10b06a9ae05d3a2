#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/node.hpp"

namespace engine {
class HttpResponse;
class Sprite;
}  // namespace engine

// The avatar pictures (team logos of the active sport, by avatar index 1 to 30) and the round
// profile picture of a social-network friend.
class Avatar : public engine::Node {
public:
    static constexpr int kAvatarCount = 30;
    static constexpr float kProfilePictureSize = 130;
    // What a profile picture may weigh before it is refused.
    static constexpr std::size_t kMaxProfilePictureBytes = 1 << 20;
    static const std::array<std::string, kAvatarCount + 1> kAvatarLogos;

    // The logo of an avatar index; the sport's default logo for 0 (no avatar chosen, the table's
    // empty entry) and for an index outside the table.
    static std::string getAvatar(int index);
    static int prev(int i);
    static int next(int i);

    static Avatar* create();
    bool init() override;

    // Fetches the user's public profile picture; the reply finds this node again by its name,
    // the request URL, so the node may be gone by then.
    void setFacebookIcon(std::uint64_t userId);
    static std::string profilePictureUrl(std::uint64_t userId);
    // The reply to the request for the user's picture: a usable picture is saved to the
    // writable folder and shown by the avatar named after the URL, if the running scene has one.
    static void onProfilePicture(std::uint64_t userId, const engine::HttpResponse& response);

    // Empty until a profile picture arrives.
    engine::Sprite* getPicture() const { return picture; }

protected:
    ~Avatar() override = default;

private:
    engine::Sprite* picture = nullptr;
};
