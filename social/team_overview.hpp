#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/records_users.hpp"
#include "protocol/error_code.hpp"
#include "client/networked_layer.hpp"

namespace engine {
class Button;
class Layer;
class Node;
}  // namespace engine
class CustDialogBox;
struct MatchmakeKey;

// The own team: a header with the crest, name, member count, total trophies and the leave door,
// and a row per member ranked by trophies, with captains marked, on-line dots and assist
// buttons. A tap on a row opens the member menu (profile, kick, close). It also shows the
// results of the user's own friendly-game invitations. Main thread only.
class TeamOverview : public NetworkedLayer {
public:
    // Children of the screen by tag.
    enum Tag { kTagSpinner = 0, kTagHeader = 1, kTagMemberList = 2 };
    // The assist button's tag among its row's children.
    static constexpr int kTagAssistButton = 3;
    static constexpr int kMaxMembers = 25;
    // Members of rank 1 to this are captains.
    static constexpr int kLastCaptainRank = 5;

    static TeamOverview* create();

    bool init() override;
    // Lets go of the team members' status callback.
    void deinit() override;
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    // Redraws the header and the rows from teamDetails and asks which members want an assist.
    void refreshTeamDetails();

    const std::vector<engine::Button*>& getMemberRows() const { return memberRows; }
    engine::Layer* getContentLayer() const { return contentLayer; }
    CustDialogBox* getInviteDialog() const { return inviteDialog; }
    CustDialogBox* getLeaveDialog() const { return leaveDialog; }
    CustDialogBox* getResultDialog() const { return resultDialog; }
    std::int32_t getTeamTrophies() const { return teamTrophies; }

protected:
    ~TeamOverview() override = default;

private:
    void addDialogs();
    void sendLeave();
    void memberStatusChanged(std::int32_t userId, bool online);

    void drawHeader(const LineEntry& team, std::size_t memberCount);
    void drawMembers(std::vector<LineEntry>& members);
    engine::Button* addMemberRow(engine::Node& list, const LineEntry& member, float top);
    void addTeamTrophies();

    void openMemberMenu(const LineEntry& member, const engine::Button& row);
    void kick(const LineEntry& member);
    void giveAssist(std::int32_t userId, engine::Button& assist);
    void showAssistButtons(const std::vector<std::int32_t>& userIds);

    void teamDetailsReply(torvinet::packet& packet);
    void assistAskReply(torvinet::packet& packet);
    void assistOutstandingReply(torvinet::packet& packet);
    void kickReply(torvinet::packet& packet);
    void teamChangeReply(torvinet::packet& packet);
    void inviteReply(torvinet::packet& packet);
    void showSpinner(bool shown);

    std::vector<engine::Button*> memberRows;
    engine::Layer* contentLayer = nullptr;
    CustDialogBox* inviteDialog = nullptr;
    CustDialogBox* leaveDialog = nullptr;
    CustDialogBox* resultDialog = nullptr;
    std::vector<LineEntry> teamDetails;
    std::int32_t teamTrophies = 0;
    // Member ranks of the last redraw, by user id.
    std::map<std::int32_t, int> ranks;
    // The open menu's kick button, disabled from its tap until the reply.
    engine::Button* kickButton = nullptr;
};
