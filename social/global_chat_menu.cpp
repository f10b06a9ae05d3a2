/*
 * Opens the menu of a tapped message and carries out what is chosen there. openMessageMenu puts a
 * single menu into menuLayer and addMenuButtons fills it; profile and close act at once, while
 * report, delete and mute first ask in a dialog whose OK callback sends the request. The callbacks
 * hold copies of the message or its ids, so a poll may rebuild the bubbles while a menu or dialog
 * is open. Delete and mute share moderationDialog and hide it without waiting for a reply, whereas
 * a report leaves its dialog open.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "client/global.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/nine_slice_sprite.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/messages_social.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/chat_messages.hpp"
#include "social/chat_widgets.hpp"
#include "social/global_chat.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace ChatWidgets;

namespace {

constexpr float kMenuX = 810;
constexpr float kMenuWidth = 450;
constexpr float kMenuHeight = 384;
constexpr float kModeratorMenuHeight = 500;
constexpr std::int32_t kDeleteLevel = 1;
constexpr std::int32_t kMuteLevel = 2;
const std::string kMenuName = "menu";

// Read afresh at each call, so a changed level takes effect the next time a menu is opened.
std::int32_t moderatorLevel() { return Global::me()->moderatorLevel; }

// One packet: the sub-command and then its body, which has no id of its own.
template <class WriteBody>
void sendAdmin(std::uint8_t command, WriteBody writeBody) {
    torvinet::packet request;
    // The leading true means write; with false the same functions read into their arguments. That
    // is why the callers copy values into plain local variables before passing them.
    Serializer::admin(true, request, command);
    writeBody(request);
    Global::send(request);
}

// Without a dialog nothing is asked and onOk never runs, so no request goes out either.
void confirm(CustDialogBox* dialog, const std::string& line1, const std::string& line2,
             std::function<void()> onOk) {
    if (!dialog) return;
    dialog->setDialogBox(line1, line2, "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    // Replaces the callback of an earlier question. The shared moderationDialog therefore can't
    // run an old delete when the user confirms a mute.
    dialog->secondCallback = std::move(onOk);
    dialog->setVisibleDialogBox(true);
}

}  // namespace

void GlobalChat::openMessageMenu(const ChatMsg& message, float bubbleCentreY) {
    // Clearing first keeps the layer at one menu at most, and also drops one that deleteMessage
    // has merely hidden.
    menuLayer->removeAllChildren();
    const float height = moderatorLevel() >= kDeleteLevel ? kModeratorMenuHeight : kMenuHeight;
    engine::NineSliceSprite* menu = engine::NineSliceSprite::create("chat_usermenu_extended.png");
    if (!menu) return;
    menu->setName(kMenuName);
    menu->setContentSize({kMenuWidth, height});
    menu->setPosition(kMenuX, bubbleCentreY);
    menuLayer->addChild(menu);
    addMenuButtons(*menu, message);
    Util::soundNavFwd();
}

void GlobalChat::addMenuButtons(engine::Node& menu, const ChatMsg& message) {
    const engine::Size& size = menu.getContentSize();
    const float top = size.height;
    if (engine::Label* name = addText(menu, message.senderName, kSystemFont, 40, {60, top - 70}, {0, 0.5f}))
        name->setName("name");
    addButton(menu, "profile", "chat_profile_button.png", {size.width / 2, top - 200}, [this, message] {
        Global::routes.playerProfile.open(message.senderId, page == ChatPage::TEAM ? PlayerProfilePage::TEAM_CHAT
                                                                                   : PlayerProfilePage::GLOBAL_CHAT);
        Util::soundNavFwd();
    });
    addButton(menu, "close", "rs_results_base_CLOSEBUTTON.png", {size.width - 65, top - 70},
              [this] { menuLayer->removeAllChildren(); });
    addText(menu, "REPORT USER", kTextFont, 35, {size.width - 150, top - 310}, {1, 0.5f});
    addButton(menu, "report", "chat_report_button.png", {size.width - 95, top - 305},
              [this, message] { confirmReport(message); });
    // The button is made at every level and hidden below kDeleteLevel. In the 384 high menu it
    // would sit at 384 - 410 = -26, under the bottom edge; in the 500 high one it is at 90.
    if (engine::Button* remove = addButton(menu, "delete", "chat_delete_button.png", {size.width / 2, top - 410},
                                           [this, message] { confirmDelete(message); }))
        remove->setVisible(moderatorLevel() >= kDeleteLevel);
    // The negative x puts the mute button outside the menu's left edge, so level 2 needs no more
    // height than level 1.
    const engine::Vec2 muteAt{-180, top / 2};
    const bool mayMute = moderatorLevel() >= kMuteLevel;
    if (engine::Button* mute =
            addButton(menu, "mute", "button_blank.png", muteAt, [this, message] { confirmMute(message); })) {
        mute->setColor(kRed);
        mute->setScaleX(0.5f);
        mute->setScaleY(0.8f);
        mute->setVisible(mayMute);
    }
    // The caption is hidden on its own because it is not part of the button; the button's uneven
    // scale doesn't reach it either.
    if (engine::Label* caption = addCaption(menu, "MUTE", 0.7407f, muteAt)) caption->setVisible(mayMute);
}

void GlobalChat::confirmReport(const ChatMsg& message) {
    // The dialog is not hidden after sending, since the reply's result is shown in it.
    confirm(reportDialog, "Report this message", "from " + message.senderName + "?", [this, message] {
        ChatMsg reported = message;
        std::int32_t teamId = pageTeamId();
        torvinet::packet request;
        Serializer::userReportReq(true, request, reported, teamId);
        Global::send(request);
    });
}

void GlobalChat::confirmDelete(const ChatMsg& message) {
    confirm(moderationDialog, "Delete this message", "from " + message.senderName + "?",
            [this, id = message.messageId] { deleteMessage(id); });
}

void GlobalChat::confirmMute(const ChatMsg& message) {
    confirm(moderationDialog, "Mute this user?", message.senderName,
            [this, sender = message.senderId] { muteSender(sender); });
}

void GlobalChat::deleteMessage(std::int32_t messageId) {
    sendAdmin(kAdminDeleteChatMsg, [&](torvinet::packet& request) {
        // Messages carry a signed id but this request an unsigned one.
        std::uint32_t id = static_cast<std::uint32_t>(messageId);
        std::int32_t teamId = pageTeamId();
        Serializer::admin_deleteChatMsgReq(true, request, id, teamId);
    });
    moderationDialog->setVisibleDialogBox(false);
    // Works by id, so every kept copy goes: with ids 8, 6, 8 deleting 8 leaves just the 6
    // readable. The redraw that follows is what makes it visible.
    ChatMessages::blank(messages, messageId);
    setMessages(serverTime, messages);
    // The menu is hidden rather than removed; the next openMessageMenu clears it away.
    if (engine::Node* menu = menuLayer->getChildByName(kMenuName)) menu->setVisible(false);
}

// Changes nothing in the kept messages, so there is no redraw and the menu stays open.
void GlobalChat::muteSender(std::int32_t senderId) {
    sendAdmin(kAdminMuteUser, [&](torvinet::packet& request) {
        std::int32_t userId = senderId;
        Serializer::admin_muteUserReq(true, request, userId);
    });
    moderationDialog->setVisibleDialogBox(false);
}
