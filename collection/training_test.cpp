// The training screen against the scripted game server, on the engine's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "collection/training_test_support.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/particle_system.hpp"
#include "foundation/setting.hpp"
#include "ui/player_card.hpp"

namespace {

// The parameter order differs from the record's: the record takes cost and duration before the
// gain. The defaults describe an empty slot of ten minutes that costs 100 coins.
TrainingSlot slot(std::int32_t id, std::int32_t xpGain, bool locked, std::uint16_t duration = 600,
                  std::int32_t cardId = 0, std::int32_t cost = 100) {
    return TrainingSlot{id, cost, duration, xpGain, cardId, static_cast<std::uint8_t>(locked)};
}

// Keys each slot by its own id, so a repeated id would keep the last slot given.
TrainingSlotMap slotMap(std::initializer_list<TrainingSlot> list) {
    TrainingSlotMap map;
    for (const TrainingSlot& s : list) map[s.slotId] = s;
    return map;
}

// The ids of the requests in the order the server got them. Ids below ID_DECK are dropped, so that
// other traffic cannot disturb a comparison of the exact sequence.
std::vector<std::uint8_t> requestIds(const testkit::ScriptedServer& server) {
    std::vector<std::uint8_t> ids;
    for (const auto& p : server.requests())
        if (p.id >= ID_DECK) ids.push_back(p.id);
    return ids;
}

TEST_F(TrainingTest, AsksForTheDeckThenTheSlotsThenTheAssistsAndListsTheSlotsInOrder) {
    // The slots are passed out of display order, and slot 4 has a gain of 11, for which there is
    // no unlock price.
    Training* screen = open({.deck = {trainingCard(5)},
                             .slots = slotMap({slot(3, 25, false), slot(1, 10, true), slot(2, 10, false), slot(4, 11, true)})});

    EXPECT_EQ(requestIds(server),
              (std::vector<std::uint8_t>{ID_DECK, ID_TRAINING_SLOTS, ID_ASSIST_TRAINING_OUTSTANDING}));
    // The front packet merely gives the variable a value to start with; the loop replaces it with
    // the deck request. It is a copy, which the serializer can read without touching the server's
    // record.
    torvinet::packet deckRequest = server.requests().front();
    for (const auto& p : server.requests())
        if (p.id == ID_DECK) deckRequest = p;
    std::int32_t askedFor = 0;
    // With false as its first argument the serializer reads, filling askedFor from the packet. The
    // deck asked for must be the user's own.
    Serializer::deckReq(false, deckRequest, askedFor);
    EXPECT_EQ(askedFor, kMe);

    const auto& rows = screen->getRows();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> names;
    for (const engine::Sprite* row : rows) names.push_back(row->getName());
    // Rows are named after their slot ids. Unlocked slots 2 and 3 lead with gains of 10 and 25,
    // then come the locked slots 1 and 4 with 10 and 11.
    EXPECT_EQ(names, (std::vector<std::string>{"2", "3", "1", "4"}));
    // Four rows: an inner height of 1540, still below the 1600 of the view.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 1400);
    // Rows lie 360 apart, counted downwards from the first: 1400, 1040, 680.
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
    Training* screen = open({.slots = slotMap({slot(3, 25, false), slot(1, 10, true), slot(2, 10, false)})});
    const auto& rows = screen->getRows();
    ASSERT_EQ(rows.size(), 3u);
    // A row sits in the scroll view's inner container, so the view itself is two parents up.
    auto* list = dynamic_cast<engine::ScrollView*>(rows[0]->getParent()->getParent());
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 1600);
    // Three rows need less room than the view has. The inner height stays at the view's 1600
    // rather than shrinking, which keeps the rows at the top.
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
        // The coins are set before the screen opens, so a test picks its side of the cost of 250
        // through this argument.
        Global::rws[RewardType::COINS] = coins;
        std::vector<Card> deck;
        for (std::uint32_t id = 1; id <= 9; ++id) deck.push_back(trainingCard(100 + id));
        deck[1].coolDown = 300;
        deck[2].coolDown = 200;
        // This marks card 103 as training in slot 8, while slot 8 itself names no card. Its row
        // therefore still offers the add button that the tests tap.
        deck[2].training = 8;
        // Slot 8 has the smaller gain and becomes row 0 with a cost of 250; slot 9 becomes row 1
        // with a cost of 400.
        return open({.deck = deck, .slots = slotMap({slot(8, 10, false, 600, 0, 250), slot(9, 25, false, 1200, 0, 400)})});
    }
    // Takes a row index in display order, not a slot id. The extra frame lets the tap take effect
    // before the test looks at the picker.
    void openPickerOf(Training* screen, std::size_t row) {
        tapOn(*rowPart(screen->getRows()[row], Training::kTagAddCard));
        engine.stepFrames(1);
    }
    // Picker cards carry their card id as their name. The result is null if no card matches, and
    // screen_ must be set before the call.
    PlayerCard* cardNamed(const std::string& name) const {
        for (PlayerCard* card : screen_->picker->getCards())
            if (card->getName() == name) return card;
        return nullptr;
    }
    // Each test assigns this itself from openWithNineCards, which does not set it.
    Training* screen_ = nullptr;
};

TEST_F(TrainingPickerTest, LaysTheDeckOutFourARowAndSelectsOnlyAnIdleCard) {
    screen_ = openWithNineCards(1000);
    openPickerOf(screen_, 0);
    TrainingDialogBox* picker = screen_->picker;
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->costLabel->getString(), "250");
    // Nine cards at four a row take three rows, and 990 / 3 makes each row 330 high.
    EXPECT_FLOAT_EQ(picker->getLayoutHeight(), 990);
    ASSERT_EQ(picker->getCards().size(), 9u);
    const PlayerCard* ninth = picker->getCards()[8];
    // The ninth card opens the third row: x is back at 150, and y is half a row above the bottom,
    // 165. The fourth card ends the first row at x 930 and y 990 - 165 = 825.
    EXPECT_EQ(ninth->getPosition(), engine::Vec2(150, 165));
    EXPECT_EQ(picker->getCards()[3]->getPosition(), engine::Vec2(930, 825));
    EXPECT_FALSE(picker->beginButton->isEnabled());

    // The cooling and the training card are busy.
    PlayerCard* busy = cardNamed("102");
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->getState(), PlayerCard::CardState::COOLDOWN);
    tapOn(*busy);
    // A card id of 0 stands for no selection, so the tap on a busy card must leave it at 0.
    EXPECT_EQ(picker->getSelectedCard().cardId, 0u);
    EXPECT_FALSE(picker->beginButton->isEnabled());
    tapOn(*cardNamed("103"));
    EXPECT_EQ(picker->getSelectedCard().cardId, 0u);

    PlayerCard* idle = cardNamed("105");
    tapOn(*idle);
    EXPECT_EQ(picker->getSelectedCard().cardId, 105u);
    EXPECT_TRUE(picker->beginButton->isEnabled());
    std::vector<int> shownSelectors;
    // The selection marks are not children of the card. They sit in a node named "selectors"
    // beside it, each tagged with a card id, and the chosen card's mark must be the single visible
    // one.
    for (engine::Node* selector : idle->getParent()->getChildByName("selectors")->getChildren())
        if (selector->isVisible()) shownSelectors.push_back(selector->getTag());
    EXPECT_EQ(shownSelectors, std::vector<int>{105});

    // Another slot forgets the selection.
    tapOn(*picker->backButton);
    engine.stepFrames(1);
    EXPECT_FALSE(picker->isVisible());
    // The picker is one object reused for both slots. Without a reset on opening, card 105 would
    // still be selected here and could be sent for slot 9.
    openPickerOf(screen_, 1);
    EXPECT_EQ(picker->getSelectedCard().cardId, 0u);
    EXPECT_FALSE(picker->beginButton->isEnabled());
    EXPECT_EQ(picker->costLabel->getString(), "400");
}

TEST_F(TrainingPickerTest, BeginStaysDisabledWithFewerCoinsThanTheCost) {
    // One coin less than the 250 that slot 8 costs. The card can still be selected; the missing
    // coin alone keeps the begin button disabled.
    screen_ = openWithNineCards(249);
    openPickerOf(screen_, 0);
    tapOn(*cardNamed("104"));
    EXPECT_EQ(screen_->picker->getSelectedCard().cardId, 104u);
    EXPECT_FALSE(screen_->picker->beginButton->isEnabled());
}

TEST_F(TrainingPickerTest, BeginSendsTheCardAndSlotAndSuccessChargesAndStartsTheBar) {
    screen_ = openWithNineCards(1000);
    // The answer has to be in place before the tap that sends the request.
    server.setAnswer(ID_TRAIN_CARD, {trainAnswer(ERR_SUCCESS, 105, 8)});
    openPickerOf(screen_, 0);
    tapOn(*cardNamed("105"));
    tapOn(*screen_->picker->beginButton);
    // The picker closes on the tap itself, before the test waits for any reply.
    EXPECT_FALSE(screen_->picker->isVisible());
    torvinet::packet request = awaitRequest(ID_TRAIN_CARD);
    std::int32_t cardId = 0;
    std::int32_t slotId = 0;
    Serializer::trainCardReq(false, request, cardId, slotId);
    EXPECT_EQ(cardId, 105);
    EXPECT_EQ(slotId, 8);
    awaitReply(ID_TRAIN_CARD);

    // The charge is the slot's cost, 1000 - 250, and is checked after the reply has arrived.
    EXPECT_EQ(Global::rws.at(RewardType::COINS), 750);
    const engine::Sprite* row = screen_->rowOfSlot(8);
    EXPECT_EQ(row->getPictureName(), "training_block_ongoing.png");
    auto* add = dynamic_cast<engine::Button*>(rowPart(row, Training::kTagAddCard));
    // The add button doubles as the holder of the card: it takes the card id as its name, carries
    // the card as a child and no longer accepts taps.
    EXPECT_EQ(add->getName(), "105");
    EXPECT_FALSE(add->isEnabled());
    ASSERT_NE(add->getChildByTag(Training::kTagCard), nullptr);
    EXPECT_FALSE(rowPart(row, Training::kTagStatus)->isVisible());
    EXPECT_TRUE(rowPart(row, Training::kTagBarBase)->isVisible());
    auto* bar = dynamic_cast<engine::LoadingBar*>(rowPart(row, Training::kTagBar));
    const float startedAt = bar->getPercent();
    engine.advance(60);
    EXPECT_GT(bar->getPercent(), startedAt);
    // 60 of 600 seconds are 10 percent. The tolerance of 0.5 allows for about three seconds of
    // drift in the bar.
    EXPECT_NEAR(bar->getPercent(), 10, 0.5);
    EXPECT_EQ(rowText(row, Training::kTagTime), "09:00");
    const auto trained = std::find_if(screen_->getDeck().begin(), screen_->getDeck().end(),
                                      [](const Card& c) { return c.cardId == 105; });
    // The screen's own deck must learn of the training too, with the slot id as the value, since
    // the picker treats such a card as busy.
    EXPECT_EQ(trained->training, 8u);
}

TEST_F(TrainingTest, RefusedOrUnknownTrainAndCollectRepliesChangeNothing) {
    // Slot 1 is empty and slot 2 holds card 6, so a wrongly applied reply would show up in one of
    // the two rows or in the wallet.
    Training* screen = open({.deck = {trainingCard(5), trainingCard(6, 30, 2)},
                             .slots = slotMap({slot(1, 10, false), slot(2, 25, false, 600, 6)})});
    const Rewards wallet = Global::rws;
    std::size_t replies = 0;
    // In order: a refused start, a start for an unknown slot, a start for an unknown card, a
    // refused collect, a collect of a card in no slot, and an unlock that nobody asked for. The
    // loop takes each packet by value because the elements of an initializer list are const and
    // could not be moved from.
    for (torvinet::packet p : {trainAnswer(ERR_INSUFFICIENT, 5, 1), trainAnswer(ERR_SUCCESS, 5, 99),
                               trainAnswer(ERR_SUCCESS, 77, 1), collectAnswer(ERR_DENIED, 6),
                               collectAnswer(ERR_SUCCESS, 77), unlockAnswer(ERR_SUCCESS, 1)}) {
        SCOPED_TRACE(replies);
        push(std::move(p));
        ++replies;
        EXPECT_EQ(Global::rws, wallet);
        EXPECT_EQ(screen->rowOfSlot(1)->getPictureName(), "training_block.png");
        // An empty name means that the row holds no card, so slot 1 must stay empty while slot 2
        // keeps card 6.
        EXPECT_EQ(rowPart(screen->rowOfSlot(1), Training::kTagAddCard)->getName(), "");
        EXPECT_EQ(rowPart(screen->rowOfSlot(2), Training::kTagAddCard)->getName(), "6");
    }
    EXPECT_TRUE(logged("Training started for slot 99 and card 5, which the screen does not show"));
    EXPECT_TRUE(logged("Training collected for card 77, which no slot shows"));
    EXPECT_TRUE(logged("Training slot unlocked without a known price"));
}

TEST_F(TrainingTest, ASlotNamingACardMissingFromTheDeckKeepsItsAddButton) {
    // Slot 1 names card 404, but the deck holds card 5 alone. With nothing to draw, the row has to
    // behave like an empty one.
    Training* screen = open({.deck = {trainingCard(5)}, .slots = slotMap({slot(1, 10, false, 600, 404)})});
    auto* add = dynamic_cast<engine::Button*>(rowPart(screen->rowOfSlot(1), Training::kTagAddCard));
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(add->getName(), "");
}

TEST_F(TrainingTest, ACardWith59SecondsLeftCountsDownToCollectAndCollectingEmptiesTheRow) {
    Training* screen = open({.deck = {trainingCard(6, 59, 2)}, .slots = slotMap({slot(2, 25, false, 600, 6)})});
    const engine::Sprite* row = screen->rowOfSlot(2);
    auto* bar = dynamic_cast<engine::LoadingBar*>(rowPart(row, Training::kTagBar));
    EXPECT_EQ(rowText(row, Training::kTagTime), "00:59");
    // 59 of 600 seconds are left, so 541 are done, which is about 90.17 percent.
    EXPECT_NEAR(bar->getPercent(), 541.0f * 100 / 600, 0.01);
    EXPECT_FALSE(rowPart(row, Training::kTagCollect)->isVisible());
    // The clock stops half a second away from a tick, so small frame errors cannot change the
    // text: 58 whole seconds have gone and one is left. The next step passes the tick that ends
    // the training.
    engine.advance(58.5);
    EXPECT_EQ(rowText(row, Training::kTagTime), "00:01");
    EXPECT_FALSE(rowPart(row, Training::kTagCollect)->isVisible());
    engine.advance(1);
    EXPECT_EQ(rowText(row, Training::kTagTime), "00:00");
    EXPECT_TRUE(rowPart(row, Training::kTagCollect)->isVisible());
    EXPECT_EQ(rowText(row, Training::kTagStatus), "TAP COLLECT TO COMPLETE");
    EXPECT_FALSE(rowPart(row, Training::kTagBarBase)->isVisible());
    // At the end the bar is set back to 0 and hidden with its base, rather than left full.
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);

    server.setAnswer(ID_COLLECT_TRAIN_CARD, {collectAnswer(ERR_SUCCESS, 6)});
    tapOn(*rowPart(row, Training::kTagCollect));
    torvinet::packet request = awaitRequest(ID_COLLECT_TRAIN_CARD);
    std::int32_t cardId = 0;
    Serializer::collectTrainingCardReq(false, request, cardId);
    EXPECT_EQ(cardId, 6);
    awaitReply(ID_COLLECT_TRAIN_CARD);

    // The deck record changes with the reply, while the row still shows the finished card for the
    // length of the animation.
    EXPECT_EQ(screen->getDeck()[0].xp, 145);
    EXPECT_EQ(screen->getDeck()[0].training, 0u);
    EXPECT_EQ(screen->getDeck()[0].coolDown, -1);
    bool burst = false;
    // The particle effect has no tag, so it is found by its type and told apart by its files.
    for (engine::Node* child : row->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child))
            burst = p->getParticleFile() == "particles/training_complete.plist" &&
                    p->getTextureName() == "particles/training_complete.png";
    EXPECT_TRUE(burst);
    EXPECT_GT(rowPart(row, Training::kTagXP)->getScale(), 1.5f);
    // After 1.4 seconds the label is back at its normal size but the row still names card 6; by
    // 1.6 seconds the row must be empty. The two steps enclose the moment at which the row is
    // cleared.
    engine.advance(1.4);
    EXPECT_EQ(rowPart(row, Training::kTagAddCard)->getName(), "6");
    EXPECT_FLOAT_EQ(rowPart(row, Training::kTagXP)->getScale(), 1.0f);
    engine.advance(0.2);
    EXPECT_EQ(rowPart(row, Training::kTagAddCard)->getName(), "");
    EXPECT_EQ(row->getPictureName(), "training_block.png");
    EXPECT_EQ(rowText(row, Training::kTagStatus), "ADD PLAYER TO BEGIN TRAINING");
    // An emptied row shows the slot's full duration again, 600 seconds, ready for the next card.
    EXPECT_EQ(rowText(row, Training::kTagTime), "10:00");
    EXPECT_FALSE(rowPart(row, Training::kTagCollect)->isVisible());
}

TEST_F(TrainingTest, ASlotWithoutDurationShowsItsBarFull) {
    // The card still has 30 seconds left, but a duration of 0 takes precedence and counts as done.
    Training* screen = open({.deck = {trainingCard(6, 30, 2)}, .slots = slotMap({slot(2, 25, false, 0, 6)})});
    auto* bar = dynamic_cast<engine::LoadingBar*>(rowPart(screen->rowOfSlot(2), Training::kTagBar));
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
}

class TrainingUnlockTest : public TrainingTest {
protected:
    Training* openWithLockedSlot() {
        // Slot 4 is locked with a gain of 10, so unlocking it costs 300 stacks.
        return open({.slots = slotMap({slot(1, 10, false), slot(4, 10, true)})});
    }
    // Finds the button by its picture and returns null for a row that has none, such as that of an
    // unlocked slot.
    static engine::Button* unlockButton(const engine::Sprite* row) {
        for (engine::Node* child : row->getChildren())
            if (auto* b = dynamic_cast<engine::Button*>(child);
                b && b->getPictureName(engine::ButtonPicture::Normal) == "training_block_unlock.png")
                return b;
        return nullptr;
    }
};

TEST_F(TrainingUnlockTest, ConfirmedUnlockLowersTheStacksAndOkRebuildsTheScreen) {
    Training* screen = openWithLockedSlot();
    server.setAnswer(ID_UNLOCK_TRAINING_SLOT, {unlockAnswer(ERR_SUCCESS, 4)});
    tapOn(*unlockButton(screen->rowOfSlot(4)));
    // The first tap just asks for confirmation. The request goes out with the dialog's right
    // button.
    ASSERT_TRUE(screen->unlockConfirmDialog->isVisible());
    EXPECT_EQ(dialogLine(screen->unlockConfirmDialog, CustDialogBox::kTagLine1), "UNLOCK TRAINING SLOT");
    EXPECT_EQ(dialogLine(screen->unlockConfirmDialog, CustDialogBox::kTagLine2), "FOR 300 STACKS?");
    tapDialogButton(screen->unlockConfirmDialog, CustDialogBox::kTagRightButton);
    torvinet::packet request = awaitRequest(ID_UNLOCK_TRAINING_SLOT);
    std::int32_t slotId = 0;
    Serializer::unlockTrainingSlotReq(false, request, slotId);
    EXPECT_EQ(slotId, 4);
    awaitReply(ID_UNLOCK_TRAINING_SLOT);

    // The price of 300 comes off the 500 stacks that the user starts with.
    EXPECT_EQ(Global::rws.at(RewardType::STACKS), 200);
    ASSERT_TRUE(screen->unlockResultDialog->isVisible());
    EXPECT_EQ(dialogLine(screen->unlockResultDialog, CustDialogBox::kTagLine1), "UNLOCK SUCCESSFUL.");
    EXPECT_EQ(dialogLine(screen->unlockResultDialog, CustDialogBox::kTagLine2), "ENJOY TRAINING!");
    tapDialogButton(screen->unlockResultDialog, CustDialogBox::kTagLeftButton);
    engine.stepFrames(1);
    auto* rebuilt = dynamic_cast<Training*>(Global::getNetworkedLayer());
    ASSERT_NE(rebuilt, nullptr);
    // After the rebuild the old pointer serves for comparison alone and must not be read through.
    EXPECT_NE(rebuilt, screen);
    // A second deck request shows that the new screen loads its data afresh instead of taking over
    // the old state.
    awaitRequest(ID_DECK, 2);
}

TEST_F(TrainingUnlockTest, ARefusedUnlockSaysSoAndOkOnlyHidesTheDialog) {
    Training* screen = openWithLockedSlot();
    server.setAnswer(ID_UNLOCK_TRAINING_SLOT, {unlockAnswer(ERR_ERROR, 4)});
    tapOn(*unlockButton(screen->rowOfSlot(4)));
    tapDialogButton(screen->unlockConfirmDialog, CustDialogBox::kTagRightButton);
    awaitReply(ID_UNLOCK_TRAINING_SLOT);
    // A refusal must leave the stacks at 500, so the price may not be taken before the reply is
    // known.
    EXPECT_EQ(Global::rws.at(RewardType::STACKS), 500);
    EXPECT_EQ(dialogLine(screen->unlockResultDialog, CustDialogBox::kTagLine1), "OOPS, AN ERROR OCCURRED.");
    EXPECT_EQ(dialogLine(screen->unlockResultDialog, CustDialogBox::kTagLine2), "PLEASE TRY AGAIN.");
    tapDialogButton(screen->unlockResultDialog, CustDialogBox::kTagLeftButton);
    engine.stepFrames(1);
    EXPECT_FALSE(screen->unlockResultDialog->isVisible());
    // Unlike after a success, the same screen stays in place when the dialog closes.
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
}

TEST_F(TrainingUnlockTest, TooFewStacksShowsTheInsufficientFundsDialog) {
    // One stack short of the price of 300. The check comes before the confirmation, so that dialog
    // never opens.
    Global::rws[RewardType::STACKS] = 299;
    Training* screen = openWithLockedSlot();
    tapOn(*unlockButton(screen->rowOfSlot(4)));
    EXPECT_FALSE(screen->unlockConfirmDialog->isVisible());
    EXPECT_TRUE(screen->insufficientFundsDialog->isVisible());
    EXPECT_EQ(dialogLine(screen->insufficientFundsDialog, CustDialogBox::kTagLine1), "SORRY, INSUFFICIENT FUNDS.");
}

TEST_F(TrainingTest, TheAssistButtonFollowsTheOutstandingAssists) {
    struct Case {
        const char* name;
        bool inTeam;
        bool ownRequestOpen;
        std::int64_t seconds;
        bool assistedDisplay;
        bool enabled;
        std::string label;
        bool notice;
    };
    // The last two cases differ in the stored setting alone: the same wait of 90 seconds reads
    // 01:30 in both, but the notice appears just where the setting was on.
    const Case cases[] = {
        {"own request open", true, true, 0, false, false, "WAITING FOR TEAM TO ASSIST", false},
        {"may ask", true, false, 0, false, true, "GET 25% TIME REDUCTION", false},
        {"no team", false, false, 0, false, false, "JOIN A TEAM TO GET ASSISTS", false},
        {"assisted after own request", true, false, 90, true, false, "ASSISTED BY mia - NEXT AVAIL: 01:30", true},
        {"assisted earlier", true, false, 90, false, false, "ASSISTED BY mia - NEXT AVAIL: 01:30", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user is copied, changed and stored again before the screen opens, since the team
        // decides which label it shows.
        User me = *Global::me();
        me.team.id = c.inTeam ? kTeam : 0;
        Global::setUser(me);
        Setting::set(Setting::kAssistedDisplay, c.assistedDisplay);
        Training* screen = open({.slots = slotMap({slot(1, 10, false)}),
                                 .waiting = c.ownRequestOpen ? IdSet{3, kMe} : IdSet{3},
                                 .secondsToNextAssist = c.seconds});
        EXPECT_EQ(screen->assistButton->isEnabled(), c.enabled);
        EXPECT_EQ(screen->assistLabel->getString(), c.label);
        EXPECT_EQ(screen->assistNoticeDialog->isVisible(), c.notice);
        if (c.notice) {
            EXPECT_EQ(dialogLine(screen->assistNoticeDialog, CustDialogBox::kTagLine1), "mia assisted you!");
            EXPECT_EQ(dialogLine(screen->assistNoticeDialog, CustDialogBox::kTagLine2), "Training time reduced by 25%");
        }
        // Opening the screen uses up the setting, so that a notice already shown does not return
        // on the next visit.
        EXPECT_FALSE(Setting::get(Setting::kAssistedDisplay));
    }
}

TEST_F(TrainingTest, TheAssistCountdownRunsOnceASecondToAnEnabledButtonAfterAnotherSlotsReply) {
    Training* screen = open({.slots = slotMap({slot(1, 10, false)}), .secondsToNextAssist = 5});
    EXPECT_FLOAT_EQ(screen->assistLabel->getAnchorPoint().x, 1);
    // With a horizontal anchor of 1 this position is the label's right edge, 25 beyond the
    // button's width.
    EXPECT_FLOAT_EQ(screen->assistLabel->getPositionX(), screen->assistButton->getContentSize().width + 25);
    // A second slots reply keeps one per-second callback.
    push(slotsAnswer(slotMap({slot(1, 10, false)})));
    // Sets the wait to 5 seconds again, so the figures below count from this reply.
    push(assistsAnswer({}, 5, "mia"));
    // Two seconds take two seconds off, not four.
    engine.advance(2.05);
    // The texts have the same width, so comparing them as strings compares the seconds. A callback
    // registered twice would already show 00:01 and fail.
    EXPECT_GE(screen->assistLabel->getString(), "ASSISTED BY mia - NEXT AVAIL: 00:03");
    EXPECT_FALSE(screen->assistButton->isEnabled());
    engine.advance(3);
    // When the wait runs out the label is emptied and the button enabled without another reply
    // from the server.
    EXPECT_EQ(screen->assistLabel->getString(), "");
    EXPECT_TRUE(screen->assistButton->isEnabled());

    // The longest wait the server can name counts down without overflow.
    push(assistsAnswer({}, INT64_MAX, "mia"));
    engine.advance(1.05);
    // Searching backwards from position 0 tests for a prefix. The digits are left open, because
    // the point is that the wait neither wraps round nor ends at once.
    EXPECT_EQ(screen->assistLabel->getString().rfind("ASSISTED BY mia - NEXT AVAIL: ", 0), 0u);
    EXPECT_FALSE(screen->assistButton->isEnabled());
}

TEST_F(TrainingTest, AskingForAnAssistWaitsAndAnAssistForTheUserRebuildsTheScreen) {
    Training* screen = open({.slots = slotMap({slot(1, 10, false)})});
    ASSERT_TRUE(screen->assistButton->isEnabled());
    tapOn(*screen->assistButton);
    awaitRequest(ID_ASSIST_TRAINING_ASK);
    // No answer is scripted for this request, so the button and label must change on the tap
    // itself.
    EXPECT_FALSE(screen->assistButton->isEnabled());
    EXPECT_EQ(screen->assistLabel->getString(), "WAITING FOR TEAM TO ASSIST");
    // The setting remembers that the user asked, which lets a later opening of the screen show the
    // notice of the assist.
    EXPECT_TRUE(Setting::get(Setting::kAssistedDisplay));

    // An assist for a different user reaches this screen as well and must leave it in place.
    push(assistGiven(kMe + 1));
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
    push(assistGiven(kMe));
    engine.stepFrames(1);
    auto* rebuilt = dynamic_cast<Training*>(Global::getNetworkedLayer());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, screen);
}

TEST_F(TrainingTest, AHiddenPickerLeavesTheScreenItsTouchesAndTheBackButtonGoesHome) {
    Training* screen = open({.slots = slotMap({slot(1, 10, false)})});
    tapOn(*rowPart(screen->getRows()[0], Training::kTagAddCard));
    ASSERT_TRUE(screen->picker->isVisible());
    // While shown, the picker takes a touch on the screen's assist button.
    tapOn(*screen->assistButton);
    EXPECT_EQ(server.requestCount(ID_ASSIST_TRAINING_ASK), 0u);
    tapOn(*screen->picker->backButton);
    EXPECT_FALSE(screen->picker->isVisible());
    // The same touch that the picker swallowed must now reach the button, which shows that hiding
    // the picker also ends its hold on touches.
    tapOn(*screen->assistButton);
    awaitRequest(ID_ASSIST_TRAINING_ASK);
    // This tap goes to a fixed point on the screen instead of a node, so it depends on the layout.
    engine.tap({120, 1710});
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "MainMenu");
}

TEST_F(TrainingTest, TheTutorialShowsTheInformationAndThePointerOnce) {
    // Has to be set before the screen opens, because opening it reads the setting and clears it.
    Setting::set(Setting::kShowTrainingTut, true);
    Training* screen = open({.slots = slotMap({slot(1, 10, false)})});
    EXPECT_TRUE(screen->infoDialog->isVisible());
    EXPECT_TRUE(screen->pointer->isVisible());
    EXPECT_FALSE(Setting::get(Setting::kShowTrainingTut));
    tapDialogButton(screen->infoDialog, CustDialogBox::kTagLeftButton);
    EXPECT_FALSE(screen->infoDialog->isVisible());
    // Closing the information and dismissing the pointer are separate steps; the pointer must be
    // gone once the add button is tapped.
    tapOn(*rowPart(screen->getRows()[0], Training::kTagAddCard));
    EXPECT_FALSE(screen->pointer->isVisible());
    // The first opening cleared the setting, so a second screen must show neither the information
    // nor the pointer.
    Training* again = open({.slots = slotMap({slot(1, 10, false)})});
    EXPECT_FALSE(again->infoDialog->isVisible());
    EXPECT_FALSE(again->pointer->isVisible());
}

}  // namespace
