#include "social/global_chat.hpp"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/actions.hpp"
#include "engine/scene.hpp"
#include "engine/services/application.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/nine_slice_sprite.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/tex.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/chat_messages.hpp"
#include "social/chat_widgets.hpp"
#include "social/own_invite_result.hpp"
#include "social/team_search.hpp"
#include "ui/chat_menu_bar.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/menu_bar.hpp"

using namespace ChatWidgets;

namespace {

constexpr float kBottomBarY = 78.5f;
constexpr float kTopBarInset = 50.5f;
constexpr float kTickerY = 1740;
constexpr float kGlobalTickerX = 480;
constexpr engine::Size kInputSize{960, 100};
constexpr engine::Size kInputBackgroundSize{980, 100};
constexpr float kInputY = 265;
constexpr int kInputMaxCharacters = 100;
constexpr float kTickerFadeSeconds = 1.0f;
constexpr float kTickerHoldSeconds = 1.5f;
constexpr NavScreen kGlobalChatScreenId = 15;
constexpr NavScreen kTeamChatScreenId = 26;
const std::string kCommunityLine = "JOIN OUR SUPER AWESOME COMMUNITY ON FACEBOOK!!";
const std::string kTipLine = "TIP: TAP ON A MESSAGE TO VIEW A USER'S CARDS";

// Byte by byte, as the team's name is shown in the ticker: letters beyond ASCII stay as they are.
std::string upperCased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

GlobalChat* GlobalChat::create() { return createScreen<GlobalChat>(); }

GlobalChat* GlobalChat::create(ChatPage page) {
    GlobalChat* chat = create();
    if (chat) chat->openOn(page);
    return chat;
}

bool GlobalChat::init() {
    if (!setUp()) return false;
    const float x = visibleSize.width / 2;
    addPicture(*this, Tex::kHomescreenImg, {x, visibleSize.height / 2});
    if (auto* bottom = MenuBar::create()) {
        bottom->setPage(MenuBarPage::CHAT);
        bottom->setPosition(x, kBottomBarY);
        addChild(bottom);
    }
    contentLayer = engine::Layer::create();
    addChild(contentLayer);
    addContent();

    for (CustDialogBox** dialog : {&inviteDialog, &moderationDialog, &reportDialog}) {
        *dialog = CustDialogBox::create();
        if (*dialog) addChild(*dialog, INT_MAX);
    }
    if (auto* spinner = LoadingSpinner::create()) {
        spinner->setPosition(x, visibleSize.height / 2);
        contentLayer->addChild(spinner, INT_MAX, kTagSpinner);
    }
    if (auto* over = engine::Sprite::create("chat_over.png")) {
        over->setPosition(x, 350);
        contentLayer->addChild(over, 1);
    }
    messagesLayer = engine::Layer::create();
    contentLayer->addChild(messagesLayer, 0);
    menuLayer = engine::Layer::create();
    contentLayer->addChild(menuLayer, 1);

    schedule([this](float) { poll(); }, kPollSeconds, "chat poll");
    addInput();
    return true;
}

void GlobalChat::addContent() {
    const float x = visibleSize.width / 2;
    addPicture(*contentLayer, "chat_notifications.png", {x, 1700}, {0.5f, 0});
    tickerLabel = addText(*contentLayer, "", kTextFont, 35, {x, kTickerY});
    communityButton = addButton(*contentLayer, "community", "chat_instagram.png", {1000, 1695},
                                [] { engine::Application::instance().openURL(VANTRY_COMMUNITY_URL); });
    if (communityButton) {
        communityButton->setAnchorPoint({0.5f, 0});
        communityButton->setVisible(false);
    }
}

void GlobalChat::addInput() {
    const engine::Vec2 at{visibleSize.width / 2, kInputY};
    if (auto* block = engine::NineSliceSprite::create("chat_textblock.png")) {
        block->setContentSize(kInputBackgroundSize);
        block->setPosition(at);
        contentLayer->addChild(block);
    }
    editBox = engine::EditBox::create(kInputSize, "chat_textblock_over.png");
    if (!editBox) return;
    editBox->setPosition(at);
    editBox->setFontSize(40);
    editBox->setPlaceholderFontSize(40);
    editBox->setPlaceholderFontColor(kGrey);
    editBox->setPlaceHolder("Type your message here!");
    editBox->setMaxLength(kInputMaxCharacters);
    editBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox->setReturnType(engine::EditBox::ReturnType::Send);
    editBox->setDelegate(this);
    contentLayer->addChild(editBox);
}

void GlobalChat::openOn(ChatPage shown) {
    page = shown;
    if (auto* tabs = ChatMenuBar::create()) {
        tabs->setPage(page);
        tabs->setPosition(visibleSize.width / 2, visibleSize.height - kTopBarInset);
        addChild(tabs, 1);
    }
    lastMessageId = 0;
    if (isTeamPageWithoutTeam()) {
        setNoTeamMessage();
        return;
    }
    sendChatRequest("");
    setNotificationLabel();
    Analytics::navigate(page == ChatPage::GLOBAL ? kGlobalChatScreenId : kTeamChatScreenId);
}

std::int32_t GlobalChat::pageTeamId() const { return page == ChatPage::TEAM ? Global::me()->team.id : 0; }

bool GlobalChat::isTeamPageWithoutTeam() const { return page == ChatPage::TEAM && Global::me()->team.id == 0; }

void GlobalChat::sendChatRequest(std::string text) {
    std::uint32_t lastId = lastMessageId;
    std::int32_t teamId = pageTeamId();
    torvinet::packet request;
    Serializer::chatMsgReq(true, request, text, lastId, teamId);
    Global::send(request);
}

void GlobalChat::poll() {
    if (!isTeamPageWithoutTeam()) sendChatRequest("");
}

void GlobalChat::setNoTeamMessage() {
    const float x = visibleSize.width / 2;
    if (engine::Label* note = addText(*this, "JOIN A TEAM AND START CHATTING!", kTextFont, 50,
                                      {x, visibleSize.height / 2}))
        note->setName("no team");
    if (engine::Button* findTeam =
            addButton(*this, "find a team", "button_blank.png", {x, 800},
                      [] { Global::replaceScene(TeamSearch::create()); })) {
        findTeam->setColor(kRed);
        addCaption(*this, "FIND A TEAM", 0.648f, {x, 800});
    }
    contentLayer->setVisible(false);
}

void GlobalChat::setNotificationLabel() {
    if (page == ChatPage::GLOBAL) {
        if (tickerLabel) {
            tickerLabel->setString(kCommunityLine);
            tickerLabel->setPositionX(kGlobalTickerX);
        }
        if (communityButton) communityButton->setVisible(true);
        return;
    }
    if (communityButton) communityButton->setVisible(false);
    startTicker({upperCased(Global::me()->team.name) + " CHAT PAGE", kTipLine});
}

void GlobalChat::startTicker(std::vector<std::string> lines) {
    if (!tickerLabel) return;
    tickerLabel->setString(lines.front());
    tickerIndex = 0;
    auto nextLine = [this, lines = std::move(lines)] {
        tickerLabel->setString(lines[static_cast<std::size_t>(tickerIndex)]);
        tickerIndex = (tickerIndex + 1) % static_cast<std::int32_t>(lines.size());
    };
    tickerLabel->runAction(engine::repeatForever(engine::sequence(
        {engine::callFunc(std::move(nextLine)), engine::fadeIn(kTickerFadeSeconds),
         engine::delayTime(kTickerHoldSeconds), engine::fadeOut(kTickerFadeSeconds)})));
}

void GlobalChat::editBoxReturn(engine::EditBox& box) {
    const std::string text = box.getText();
    if (!ChatMessages::isSendable(text, kMaxSentCharacters)) return;
    if (isTeamPageWithoutTeam()) return;
    sendChatRequest(text);
    showWaitSpinner(true);
    if (engine::ScrollView* list = getMessageList()) list->setInnerContainerPosition({0, 0});
    box.setText("");
}

void GlobalChat::showWaitSpinner(bool shown) {
    if (engine::Node* spinner = contentLayer->getChildByTag(kTagSpinner)) spinner->setVisible(shown);
}

void GlobalChat::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_CHAT_MSG: chatMessagesReceived(packet); break;
        case ID_USER_REPORT: reportAnswered(packet); break;
        case ID_MATCHMAKE_INVITE: showOwnInviteResult(packet, inviteDialog); break;
        default: break;
    }
}

void GlobalChat::chatMessagesReceived(torvinet::packet& packet) {
    std::vector<ChatMsg> received;
    std::int32_t teamId = 0;
    Serializer::chatMsgResp(false, packet, serverTime, received, teamId);
    const bool forThisPage = page == ChatPage::GLOBAL ? teamId == 0 : teamId != 0;
    if (!forThisPage) return;
    ChatMessages::merge(messages, received, kMaxKeptMessages);
    if (!received.empty()) lastMessageId = static_cast<std::uint32_t>(received.back().messageId);
    setMessages(serverTime, messages);
}

void GlobalChat::reportAnswered(torvinet::packet& packet) {
    ErrorCode code = ERR_UNKNOWN;
    ChatMsg reported;
    std::int32_t unused = 0;
    Serializer::userReportResp(false, packet, code, reported, unused);
    if (!reportDialog) return;
    if (code == ERR_SUCCESS)
        reportDialog->setDialogBox("User reported. Thank you", "for helping us promote positivity.", "OK", "",
                                   CustDialogBox::kModeOneButton);
    else
        reportDialog->setDialogBox("Oops, an error occurred.", "Please try again.", "OK", "",
                                   CustDialogBox::kModeOneButton);
    reportDialog->setVisibleDialogBox(true);
}
