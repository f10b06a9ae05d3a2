// Replies cut short at every byte, or made of nothing but 0xFF, leave each tournament screen
// current and drawn from what could be read.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "social/tournament_collect.hpp"
#include "social/tournament_details.hpp"
#include "social/tournament_rewards.hpp"
#include "social/tournament_screens_test_support.hpp"

namespace {

// Builds damaged replies from sound ones, so every cut starts from bytes a screen would accept.
class TournamentHostileTest : public TournamentScreenTest {
protected:
    // Every prefix of the reply, then as many 0xFF bytes as the reply has.
    static std::vector<torvinet::packet> mangled(const torvinet::packet& whole) {
        std::vector<torvinet::packet> out;
        // Starts with an empty packet and stops one byte short of the whole reply. A reply of 3
        // bytes gives cuts of 0, 1 and 2 bytes and then three 0xFF, four packets in all.
        for (std::size_t length = 0; length < whole.bytes.size(); ++length) {
            torvinet::packet cut;
            // The id stays intact, so the damaged bytes still go to the handler of that reply.
            cut.id = whole.id;
            cut.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + static_cast<long>(length));
            out.push_back(cut);
        }
        torvinet::packet noise;
        noise.id = whole.id;
        noise.bytes.assign(whole.bytes.size(), 0xFF);
        out.push_back(noise);
        return out;
    }
    // A prize with its card filled in, so that cuts also fall inside the card's fields.
    static CollectedPrize withCard() {
        CollectedPrize card{cardPrize(3301, 5, 7), {}, {}};
        card.card = Util::createTempCard(5, 3301, 4, 7, 0, 0, card.prize.prize.card.athlete, "BOS");
        return card;
    }
};

TEST_F(TournamentHostileTest, MangledRepliesLeaveEachScreenCurrent) {
    const std::vector<TournamentPrize> bracket = {cardPrize(3301, 5, 7), stacks(10), pack(5, 2)};
    struct Case {
        const char* name;
        // Returns the base type, so one loop can drive screens of different classes.
        std::function<NetworkedLayer*()> create;
        // What arrives sound first.
        std::vector<torvinet::packet> before;
        torvinet::packet reply;
    };
    // The prizes of the details need a sound tournament before them, as that reply comes first;
    // the other replies are the first their screen gets.
    const Case cases[] = {
        {"details, tournament", [] { return TournamentDetails::create(kKey); }, {}, tournamentReply(tournament(12345), 60)},
        {"details, prizes", [] { return TournamentDetails::create(kKey); }, {tournamentReply(tournament(200), 5)},
         userPrizesReply(bracket, 3)},
        {"prize table", [] { return TournamentRewards::create(kKey, kTournamentId, 2); }, {},
         prizeTableReply({bracket[0], bracket[1], bracket[2], coins(5), stacks(6), coins(7)})},
        {"collection", [] { return TournamentCollect::create(kTournamentId); }, {},
         collectReply(ERR_SUCCESS, {withCard(), {stacks(10), {}, {}}, {pack(5, 1), {}, {CardPack{}}}}, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const torvinet::packet& reply : mangled(c.reply)) {
            SCOPED_TRACE(reply.bytes.size());
            // A new screen for each packet, so that nothing read from one cut can hide or cause a
            // failure in the next.
            NetworkedLayer* screen = start(c.create());
            for (const torvinet::packet& sound : c.before) feed(sound);
            feed(reply);
            // Longer than the four seconds an info line is shown, so the screen also has to draw
            // and change lines with whatever it read.
            engine.advance(4.5);
            EXPECT_EQ(Global::getNetworkedLayer(), screen);
        }
    }
}

}  // namespace
