/*
 * Draws the chat's messages as a scrolling column of bubbles. Each call of setMessages rebuilds
 * the layer: it notes the scroll position, clears the old children, and then puts up either a
 * welcome line or a new scroll view that addBubble fills message by message. A tap on a bubble
 * goes on to openMessageMenu with a copy of the message, so an open menu doesn't depend on bubbles
 * that a later redraw removes. The view is found again by its tag, so no pointer to it is kept
 * here between redraws.
 */
#include <string>
#include <vector>

#include "client/global.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "social/chat_messages.hpp"
#include "social/chat_widgets.hpp"
#include "social/global_chat.hpp"
#include "ui/avatar.hpp"

using namespace ChatWidgets;

namespace {

constexpr float kListHeight = 1330;
constexpr float kListTop = 1700;
// The step from one bubble's top to the next. With kListMargin it gives the content height: 3
// messages take 190 * 3 + 65 = 635.
constexpr float kBubblePitch = 190;
constexpr float kListMargin = 65;
constexpr float kOwnBubbleShift = 20;
constexpr float kTextLeft = 100;
constexpr float kHeaderAboveMiddle = 35;
constexpr float kAvatarScale = 0.25f;
constexpr engine::Size kMessageBox{900, 200};
const std::string kRemovedText = "[message removed]";

}  // namespace

// Null before the first non-empty list and again after an empty one, when the layer holds the
// welcome line instead. A redraw makes a new view, so fetch it again after setMessages.
engine::ScrollView* GlobalChat::getMessageList() const {
    return dynamic_cast<engine::ScrollView*>(messagesLayer->getChildByTag(kTagMessageList));
}

void GlobalChat::setMessages(std::uint64_t now, const std::vector<ChatMsg>& list) {
    const engine::ScrollView* shown = getMessageList();
    // Has to be read before the layer is cleared. Without an old view {0, 0} shows the bottom of
    // the content, where the newest messages are.
    const engine::Vec2 position = shown ? shown->getInnerContainerPosition() : engine::Vec2{0, 0};
    messagesLayer->removeAllChildren();
    showWaitSpinner(false);
    if (list.empty()) {
        const std::string pageName = page == ChatPage::TEAM ? "TEAM" : "GLOBAL";
        addText(*messagesLayer, "WELCOME TO " + pageName + " CHAT - START THE CONVERSATION!", kTextFont, 40,
                {visibleSize.width / 2, visibleSize.height / 2});
        return;
    }
    engine::ScrollView* view = engine::ScrollView::create();
    if (!view) return;
    const float count = static_cast<float>(list.size());
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setTouchEnabled(true);
    view->setBounceEnabled(true);
    view->setContentSize({visibleSize.width, kListHeight});
    view->setInnerContainerSize({visibleSize.width, kBubblePitch * count + kListMargin});
    view->setAnchorPoint({0, 1});
    view->setPosition(0, kListTop);
    // The offset counts from the bottom, so two messages added below move the older bubbles up by
    // 380 while the offset itself stays the same.
    view->setInnerContainerPosition(position);
    messagesLayer->addChild(view, 0, kTagMessageList);
    // The list runs from oldest to newest, downwards: 3 messages get their tops at 635, 445 and
    // 255. The last one is at 255 whatever the count.
    for (std::size_t i = 0; i < list.size(); ++i)
        addBubble(*view, list[i], kListMargin + kBubblePitch * (count - static_cast<float>(i)), now);
}

void GlobalChat::addBubble(engine::Node& list, const ChatMsg& message, float top, std::uint64_t now) {
    const bool own = message.senderId == Global::me()->id;
    const std::string picture = own ? "chat_textbox_self.png" : "chat_textbox.png";
    const float x = visibleSize.width / 2 + (own ? kOwnBubbleShift : -kOwnBubbleShift);
    // The bubble's name is the message id. Ids can repeat in the list, so a name doesn't pick out
    // one bubble.
    engine::Button* bubble = addButton(list, std::to_string(message.messageId), picture, {x, top}, {});
    if (!bubble) return;
    bubble->setAnchorPoint({0.5f, 1});
    // The bubble is alive while its own handler runs; the menu gets a copy of the message.
    bubble->setTouchHandler([this, bubble, message](engine::Widget*, engine::TouchPhase phase) {
        if (phase != engine::TouchPhase::Ended) return;
        const engine::Size& size = bubble->getContentSize();
        // Converted at the moment of the tap, so the menu lands beside the bubble wherever the
        // list is scrolled to.
        openMessageMenu(message, bubble->convertToWorldSpace({size.width / 2, size.height / 2}).y);
    });

    const engine::Size size = bubble->getContentSize();
    const float middle = size.height / 2;
    const float header = middle + kHeaderAboveMiddle;
    if (message.avatar != 0) {
        if (engine::Sprite* logo = addPicture(*bubble, Avatar::getAvatar(message.avatar), {15, middle + 58}, {0, 0.5f}))
            logo->setScale(kAvatarScale);
    }
    // Stays 0 if the name label can't be made. The detail follows the name: one 240 wide puts it
    // at 100 + 240 + 10 = 350.
    float nameWidth = 0;
    if (engine::Label* name = addText(*bubble, message.senderName, kSystemFont, 35, {kTextLeft, header}, {0, 0})) {
        name->setName("name");
        name->setColor(ChatMessages::nameColour(message.senderLevel));
        nameWidth = name->getContentSize().width;
    }
    if (engine::Label* detail =
            addText(*bubble, message.senderDetail, kSystemFont, 25, {kTextLeft + nameWidth + 10, header}, {0, 0})) {
        detail->setName("detail");
        detail->setColor(kGrey);
    }
    if (engine::Label* time = addText(*bubble, ChatMessages::relativeTime(message.time, now), kSystemFont, 25,
                                      {size.width - 50, header}, {1, 0})) {
        time->setName("time");
        time->setColor(kGrey);
    }
    // An empty text is the mark of a removed message; deleteMessage counts on this when it blanks
    // a message and redraws.
    const bool removed = message.text.empty();
    engine::Label* text =
        engine::Label::createWithSystemFont(removed ? kRemovedText : message.text, kSystemFont, 30, kMessageBox,
                                            engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (!text) return;
    text->setName("text");
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(kTextLeft, middle - 25);
    text->setColor(removed ? kGrey : engine::kColorWhite);
    bubble->addChild(text);
}
