#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/networked_layer.hpp"
#include "client/route_arguments.hpp"
#include "engine/ui/edit_box.hpp"
#include "protocol/wire_records_social.hpp"

namespace engine {
class Button;
class Label;
class Layer;
class ScrollView;
}  // namespace engine
class CustDialogBox;

// The team's chat or everyone's: asks the server for new messages every 5 s, sends what the
// user types, keeps the newest 50 and draws them as bubbles. A tap on a bubble opens its menu
// (profile, report, and for moderators delete and mute). Main thread only.
class GlobalChat : public NetworkedLayer, public engine::EditBoxDelegate {
public:
    static constexpr std::size_t kMaxKeptMessages = 50;
    // Counted in UTF-8 characters.
    static constexpr int kMaxSentCharacters = 140;
    static constexpr float kPollSeconds = 5.0f;
    // Children of messagesLayer and contentLayer by tag.
    static constexpr int kTagMessageList = 1;
    static constexpr int kTagSpinner = 0;

    static GlobalChat* create();
    static GlobalChat* create(ChatPage page);

    bool init() override;
    void deinit() override {}
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    void setNoTeamMessage();
    void setNotificationLabel();
    void setMessages(std::uint64_t serverTime, const std::vector<ChatMsg>& list);

    // Sends what was typed, when it may be sent.
    void editBoxReturn(engine::EditBox& box) override;

    ChatPage getPage() const { return page; }
    const std::vector<ChatMsg>& getMessages() const { return messages; }
    std::uint32_t getLastMessageId() const { return lastMessageId; }
    engine::Layer* getContentLayer() const { return contentLayer; }
    engine::Layer* getMessagesLayer() const { return messagesLayer; }
    engine::Layer* getMenuLayer() const { return menuLayer; }
    CustDialogBox* getInviteDialog() const { return inviteDialog; }
    CustDialogBox* getModerationDialog() const { return moderationDialog; }
    CustDialogBox* getReportDialog() const { return reportDialog; }
    engine::Label* getTickerLabel() const { return tickerLabel; }
    engine::Button* getCommunityButton() const { return communityButton; }
    engine::EditBox* getEditBox() const { return editBox; }
    // Null while the list shows no messages.
    engine::ScrollView* getMessageList() const;

protected:
    ~GlobalChat() override = default;

private:
    // What create(page) adds to the plain screen: the chat tabs, and the first request.
    void openOn(ChatPage shown);
    // The team's id on the team page, 0 on the global page.
    std::int32_t pageTeamId() const;
    bool isTeamPageWithoutTeam() const;
    void sendChatRequest(std::string text);
    void poll();
    void chatMessagesReceived(torvinet::packet& packet);
    void reportAnswered(torvinet::packet& packet);
    void showWaitSpinner(bool shown);
    void startTicker(std::vector<std::string> lines);

    void addContent();
    void addInput();
    void addBubble(engine::Node& list, const ChatMsg& message, float top, std::uint64_t now);

    // The message menu; it and its dialogs keep their own copy of the message.
    void openMessageMenu(const ChatMsg& message, float bubbleCentreY);
    void addMenuButtons(engine::Node& menu, const ChatMsg& message);
    void confirmReport(const ChatMsg& message);
    void confirmDelete(const ChatMsg& message);
    void confirmMute(const ChatMsg& message);
    void deleteMessage(std::int32_t messageId);
    void muteSender(std::int32_t senderId);

    ChatPage page = ChatPage::TEAM;
    engine::Layer* contentLayer = nullptr;
    engine::Layer* messagesLayer = nullptr;
    engine::Layer* menuLayer = nullptr;
    CustDialogBox* inviteDialog = nullptr;
    CustDialogBox* moderationDialog = nullptr;
    CustDialogBox* reportDialog = nullptr;
    engine::Label* tickerLabel = nullptr;
    std::uint64_t serverTime = 0;
    std::uint32_t lastMessageId = 0;
    std::vector<ChatMsg> messages;
    std::int32_t tickerIndex = 0;
    engine::Button* communityButton = nullptr;
    engine::EditBox* editBox = nullptr;
};
