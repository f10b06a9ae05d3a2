// The training screen against the scripted game server, on the engine's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/training_test_support.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/particle_system.hpp"
#include "foundation/setting.hpp"
#include "shell/player_card.hpp"

namespace {

TrainingSlot slot(std::int32_t id, std::int32_t xpGain, bool locked, std::uint16_t duration = 600,
                  std::int32_t cardId = 0, std::int32_t cost = 100) {
    return TrainingSlot{id, cost, duration, xpGain, cardId, static_cast<std::uint8_t>(locked)};
}

TrainingSlotMap slotMap(std::initializer_list<TrainingSlot> list) {
    TrainingSlotMap map;
    for (const TrainingSlot& s : list) map[s.slotId] = s;
    return map;
}

std::vector<std::uint8_t> requestIds(const testkit::ScriptedServer& server) {
    std::vector<std::uint8_t> ids;
    for (const auto& p : server.requests())
        if (p.id >= ID_DECK) ids.push_back(p.id);
    return ids;
}

TEST_F(TrainingTest, AsksForTheDeckThenTheSlotsThenTheAssistsAndListsTheSlotsInOrder) {
    Training* screen = open({{trainingCard(5)},
                             slotMap({slot(3, 25, false), slot(1, 10, true), slot(2, 10, false), slot(4, 11, true)})});

    EXPECT_EQ(requestIds(server),
              (std::vector<std::uint8_t>{ID_DECK, ID_TRAINING_SLOTS, ID_ASSIST_TRAINING_OUTSTANDING}));
    torvinet::packet deckRequest = server.requests().front();
    for (const auto& p : server.requests())
        if (p.id == ID_DECK) deckRequest = p;
    std::int32_t askedFor = 0;
    Serializer::deckReq(false, deckRequest, askedFor);
    EXPECT_EQ(askedFor, kMe);

    const auto& rows = screen->getRows();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> names;
    for (const engine::Sprite* row : rows) names.push_back(row->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"2", "3", "1", "4"}));
    // Four rows: an inner height of 1540, still below the 1600 of the view.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 1400);
    EXPECT_FLOAT_EQ(rows[1]->getPositionY(), 1040);
    EXPECT_FLOAT_EQ(rows[2]->getPositionY(), 680);
    EXPECT_FALSE(screen->getChildByTag(Training::kTagSpinner)->isVisible());

    EXPECT_EQ(rowText(rows[0], Training::kTagStatus), "ADD PLAYER TO BEGIN TRAINING");
    EXPECT_EQ(rowText(rows[1], Training::kTagXP), "+25 XP");
    EXPECT_EQ(rowText(rows[0], Training::kTagTime), "10:00");
    EXPECT_EQ(rows[2]->getPictureName(), "training_block_locked.png");
    EXPECT_EQ(rowText(rows[2], Training::kTagStatus), "TRAINING SLOT IS LOCKED");
    EXPECT_FALSE(rowPart(rows[2], Training::kTagAddCard)->isVisible());

    // A locked slot of gain 10 asks 300 stacks; one of a gain without a price has no unlock button.
    auto unlockPriceOf = [](const engine::Sprite* row) -> std::string {
        for (engine::Node* child : row->getChildren()) {
            auto* button = dynamic_cast<engine::Button*>(child);
            if (!button || button->getPictureName(engine::ButtonPicture::Normal) != "training_block_unlock.png") continue;
            for (engine::Node* part : button->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(part)) return label->getString();
        }
        return "<none>";
    };
    EXPECT_EQ(unlockPriceOf(rows[2]), "300");
    EXPECT_EQ(unlockPriceOf(rows[3]), "<none>");
    EXPECT_TRUE(logged("Training slot with unknown cost for XP gain of 11"));
}

TEST_F(TrainingTest, ThreeSlotsSitAt1400And1040And680) {
    Training* screen = open({{}, slotMap({slot(3, 25, false), slot(1, 10, true), slot(2, 10, false)})});
    const auto& rows = screen->getRows();
    ASSERT_EQ(rows.size(), 3u);
    auto* list = dynamic_cast<engine::ScrollView*>(rows[0]->getParent()->getParent());
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 1600);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 1600);
    EXPECT_EQ((std::vector<float>{rows[0]->getPositionY(), rows[1]->getPositionY(), rows[2]->getPositionY()}),
              (std::vector<float>{1400, 1040, 680}));
    EXPECT_EQ((std::vector<std::string>{rows[0]->getName(), rows[1]->getName(), rows[2]->getName()}),
              (std::vector<std::string>{"2", "3", "1"}));
}

class TrainingPickerTest : public TrainingTest {
protected:
    // Nine cards: the second is cooling down, the third in training elsewhere.
    Training* openWithNineCards(std::int32_t coins) {
        Global::rws[RewardType::COINS] = coins;
        std::vector<Card> deck;
        for (std::uint32_t id = 1; id <= 9; ++id) deck.push_back(trainingCard(100 + id));
        deck[1].coolDown = 300;
        deck[2].coolDown = 200;
        deck[2].training = 8;
        return open({deck, slotMap({slot(8, 10, false, 600, 0, 250), slot(9, 25, false, 1200, 0, 400)})});
    }
    void openPickerOf(Training* screen, std::size_t row) {
        tapOn(*rowPart(screen->getRows()[row], Training::kTagAddCard));
        engine.stepFrames(1);
    }
    PlayerCard* cardNamed(const std::string& name) const {
        for (PlayerCard* card : screen_->picker->getCards())
            if (card->getName() == name) return card;
        return nullptr;
    }
    Training* screen_ = nullptr;
};

TEST_F(TrainingPickerTest, LaysTheDeckOutFourARowAndSelectsOnlyAnIdleCard) {
    screen_ = openWithNineCards(1000);
    openPickerOf(screen_, 0);
    TrainingDialogBox* picker = screen_->picker;
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->costLabel->getString(), "250");
    EXPECT_FLOAT_EQ(picker->getLayoutHeight(), 990);
    ASSERT_EQ(picker->getCards().size(), 9u);
    const PlayerCard* ninth = picker->getCards()[8];
    EXPECT_EQ(ninth->getPosition(), engine::Vec2(150, 165));
    EXPECT_EQ(picker->getCards()[3]->getPosition(), engine::Vec2(930, 825));
    EXPECT_FALSE(picker->beginButton->isEnabled());

    // The cooling and the training card are busy.
    PlayerCard* busy = cardNamed("102");
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->getState(), PlayerCard::CardState::COOLDOWN);
    tapOn(*busy);
    EXPECT_EQ(picker->getSelectedCard().cardId, 0u);
    EXPECT_FALSE(picker->beginButton->isEnabled());
    tapOn(*cardNamed("103"));
    EXPECT_EQ(picker->getSelectedCard().cardId, 0u);

    PlayerCard* idle = cardNamed("105");
    tapOn(*idle);
    EXPECT_EQ(picker->getSelectedCard().cardId, 105u);
    EXPECT_TRUE(picker->beginButton->isEnabled());
    std::vector<int> shownSelectors;
    for (engine::Node* selector : idle->getParent()->getChildByName("selectors")->getChildren())
        if (selector->isVisible()) shownSelectors.push_back(selector->getTag());
    EXPECT_EQ(shownSelectors, std::vector<int>{105});

    // Another slot forgets the selection.
    tapOn(*picker->backButton);
    engine.stepFrames(1);
    EXPECT_FALSE(picker->isVisible());
    openPickerOf(screen_, 1);
    EXPECT_EQ(picker->getSelectedCard().cardId, 0u);
    EXPECT_FALSE(picker->beginButton->isEnabled());
    EXPECT_EQ(picker->costLabel->getString(), "400");
}
