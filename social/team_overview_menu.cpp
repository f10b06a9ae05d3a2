// The member menu and the assist buttons of the own-team screen.
#include <string>

#include "client/global.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/team_overview.hpp"
#include "social/team_widgets.hpp"

using namespace TeamWidgets;

namespace {

constexpr float kMenuX = 810;
constexpr float kMenuWidth = 450;
constexpr float kMenuHeightWithKick = 380;
constexpr float kMenuHeight = 280;

}  // namespace

// Clearing the layer first lets a tap on another row replace the open menu instead of stacking a
// second one.
void TeamOverview::openMemberMenu(const LineEntry& member, const engine::Button& row) {
    if (!contentLayer) return;
    contentLayer->removeAllChildren();
    // It pointed into the removed menu and stays null if the picture below cannot be created, so
    // kick() tests it.
    kickButton = nullptr;
    // A user the ranks do not list is no captain.
    const auto own = ranks.find(Global::me()->id);
    const auto other = ranks.find(member.userId);
    // The user must hold a captain's rank and the member a rank below it. With seven ranked
    // members and the user first, the seventh can be kicked but not the second.
    const bool offerKick = own != ranks.end() && own->second >= 1 && own->second <= kLastCaptainRank &&
                           other != ranks.end() && other->second > kLastCaptainRank;

    engine::Sprite* menu = engine::Sprite::create("chat_usermenu.png");
    if (!menu) return;
    const engine::Size size{kMenuWidth, offerKick ? kMenuHeightWithKick : kMenuHeight};
    menu->setContentSize(size);
    const float rowHeight = row.getContentSize().height;
    // The row's top edge less half its height is its middle: a row 100 high with its top at 500
    // puts the menu at 450.
    menu->setPosition(kMenuX, row.convertToWorldSpace({0, rowHeight}).y - rowHeight / 2);
    contentLayer->addChild(menu);

    if (engine::Label* name = engine::Label::createWithSystemFont(member.name, "Helvetica", 40)) {
        name->setAnchorPoint(kLeftMiddle);
        name->setPosition(60, size.height - 50);
        menu->addChild(name);
    }
    addButton(*menu, "chat_profile_button.png", {size.width / 2, size.height - 170}, [userId = member.userId] {
        Util::soundNavFwd();
        Global::routes.playerProfile.open(userId, PlayerProfilePage::TEAM_OVERVIEW);
    });
    // Made even when kicking is not offered, then hidden: in the short menu it would sit at 280 -
    // 290 = -10, below the bottom edge. The lambda copies the member because the reference may be
    // gone by the time of the tap.
    kickButton = addButton(*menu, "chat_kickout_button.png", {size.width / 2, size.height - 290},
                           [this, member] { kick(member); });
    if (kickButton) kickButton->setVisible(offerKick);
    addButton(*menu, "rs_results_base_CLOSEBUTTON.png", {size.width - 65, size.height - 50}, [this] {
        kickButton = nullptr;
        contentLayer->removeAllChildren();
    });
    Util::soundNavFwd();
}

void TeamOverview::kick(const LineEntry& member) {
    Util::soundNavFwd();
    // Copies, because the serializer takes references it can also read into, and the member is
    // const.
    std::int32_t teamId = member.number;
    std::int32_t userId = member.userId;
    torvinet::packet request;
    Serializer::kickTeammateReq(true, request, teamId, userId);
    Global::send(request);
    // A second kick would be answered on the rebuilt screen, as an error for a kick that worked.
    if (kickButton) kickButton->setEnabled(false);
    showSpinner(true);
}

void TeamOverview::giveAssist(std::int32_t userId, engine::Button& assist) {
    // A tap on the user's own button sends nothing and leaves the button enabled.
    if (userId == Global::me()->id) return;
    Util::soundNavFwd();
    torvinet::packet request;
    Serializer::assistTrainingGiveReq(true, request, userId);
    Global::send(request);
    assist.setEnabled(false);
    Analytics::train_assist_resp(userId);
}

// Rows are matched by name, which is the user id in decimal; an id without a row is skipped.
// Buttons are shown here but not hidden again.
void TeamOverview::showAssistButtons(const std::vector<std::int32_t>& userIds) {
    for (std::int32_t userId : userIds) {
        const std::string name = vtos(userId);
        for (engine::Button* row : memberRows) {
            if (!row || row->getName() != name) continue;
            if (engine::Node* assist = row->getChildByTag(kTagAssistButton)) assist->setVisible(true);
        }
    }
}
