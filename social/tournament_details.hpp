/*
 * Declares the screen that shows one tournament and leads into its lineup. Packets reach
 * processNetwork: the tournament's reply supplies the info lines, the play button and the time of
 * the next free play, and a second one supplies the user's rank and prizes. The getters only read
 * what those replies built, so the play button is null before the first and the rank label before
 * the second. A later pair of replies redraws the same screen.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/networked_layer.hpp"
#include "protocol/wire_records_contest.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine
class CustDialogBox;

// The running tournament: its day and participants in one cycling line, the user's rank with
// the prizes of the user's bracket, and PLAY, which enters for 2 tickets or for nothing with a
// free play. The entry itself is the lineup's; nothing here changes the wallet. Main thread only.
class TournamentDetails : public NetworkedLayer {
public:
    enum Tag { kTagSpinner = 2 };
    static constexpr std::int32_t kTicketCost = 2;

    static TournamentDetails* create(const MatchmakeKey& key);

    using NetworkedLayer::init;
    // The using-declaration above keeps the base's init overloads visible, which this overload
    // would otherwise hide.
    bool init(const MatchmakeKey& tournament);
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    void setTournamentDetails(const Tournament& tournament);
    // Rank 0 means the user has none yet and reads TBD. An empty list draws the first-time block
    // without cells, and of a longer one only the first three prizes are drawn.
    void setRankAndPrizeDetails(const std::vector<TournamentPrize>& prizes, std::int32_t rank);

    const MatchmakeKey& getKey() const { return key; }
    std::int32_t getTournamentId() const { return tournamentId; }
    bool hasFreePlay() const { return freePlay; }
    const std::vector<std::string>& getInfoLines() const { return infoLines; }
    engine::Label* getInfoLabel() const { return infoLabel; }
    engine::Button* getPlayButton() const { return playButton; }
    engine::Label* getPlayLabel() const { return playLabel; }
    engine::Label* getNextFreePlayLabel() const { return nextFreePlayLabel; }
    engine::Sprite* getTicketIcon() const { return ticketIcon; }
    engine::Label* getTicketCostLabel() const { return ticketCostLabel; }
    engine::Label* getRankLabel() const { return rankLabel; }
    engine::Sprite* getPrizeBlock() const { return prizeBlock; }
    engine::Button* getLeaderboardButton() const { return leaderboardButton; }
    engine::Button* getRewardsButton() const { return rewardsButton; }
    CustDialogBox* getTicketsDialog() const { return ticketsDialog; }
    CustDialogBox* getHelpDialog() const { return helpDialog; }

protected:
    // Protected, so outside code can neither delete a screen through this type nor keep one on the
    // stack.
    ~TournamentDetails() override = default;

private:
    void addHelp();
    void addTicketsDialog();
    void tournamentReply(torvinet::packet& packet);
    void addInfoLine();
    void addPlayButton();
    void tick();
    void play();

    engine::Layer* content = nullptr;
    CustDialogBox* ticketsDialog = nullptr;
    engine::Label* nextFreePlayLabel = nullptr;
    engine::Label* playLabel = nullptr;
    engine::Sprite* ticketIcon = nullptr;
    engine::Label* ticketCostLabel = nullptr;
    MatchmakeKey key;
    bool freePlay = false;
    std::int32_t tournamentId = 0;
    std::uint32_t infoLineIndex = 0;

    // Empty when no current event is found and there are at most 100 participants; the label is
    // then hidden. A later reply can leave fewer lines than before.
    std::vector<std::string> infoLines;
    CustDialogBox* helpDialog = nullptr;
    engine::Label* infoLabel = nullptr;
    engine::Button* playButton = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Sprite* prizeBlock = nullptr;
    engine::Button* leaderboardButton = nullptr;
    engine::Button* rewardsButton = nullptr;
};
