// A card-pack reply (message 53) of the largest frame the transport takes, as a hostile server
// could send it, must cost the home screen a bounded amount of memory: the reader makes no more
// cards than the bytes can hold, and the packs move on to the reveal rather than being copied.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collection/card_pack_screen.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/records_test_support.hpp"
#include "game/game_test_support.hpp"
#include "game/memory/allocation_counter_test_support.hpp"
#include "shell/main_menu_test_support.hpp"
#include "torvinet/frame.hpp"

namespace {

namespace tr = testing_records;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kFrame = torvinet::default_max_payload;

// A message-53 frame and the cards its reader must find in it.
struct Frame {
    torvinet::packet packet;
    std::size_t cards;
};

// A payload of exactly the largest frame: the head, then the filler byte to the end.
torvinet::packet cardPacksFrame(Bytes head, std::uint8_t filler) {
    torvinet::packet p;
    p.id = ID_CARD_PACKS;
    p.bytes = std::move(head);
    p.bytes.resize(kFrame, filler);
    return p;
}

// One pack whose card count claims four billion, the rest zeros: cards of 44 zero bytes each.
Frame claimedCards() {
    const Bytes head{0x01, 0x00, 0x00, 0x00, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF};
    return {cardPacksFrame(head, 0x00), (kFrame - head.size()) / Serializer::kMinWireSize<Card>};
}

// Four billion packs claimed, the first of them claiming four billion cards of 0x01 bytes: each
// card then takes 47 bytes (its three texts one byte long), the last one cut short.
Frame claimedPacksOfClaimedCards() {
    const Bytes head{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF};
    return {cardPacksFrame(head, 0x01), (kFrame - head.size() + 46) / 47};
}

// An honest reply as large as a frame: packs of a hundred real cards, zeros after the last pack.
Frame realCards() {
    CardPack pack = tr::cardPack(1);
    for (int i = 0; i < 98; ++i) pack.cards.push_back(tr::card(i));
    std::vector<CardPack> packs{pack};
    torvinet::packet one;
    Serializer::cardPacks(true, one, packs);
    packs.assign((kFrame - 8) / (one.bytes.size() - 1), pack);
    torvinet::packet whole;
    Serializer::cardPacksResp(true, whole, packs);
    return {cardPacksFrame(whole.bytes, 0x00), packs.size() * pack.cards.size()};
}

struct Case {
    const char* name;
    Frame (*frame)();
};

class CardPacksMemoryTest : public WithGameRoutes<HomeScreenTest> {
protected:
    // Hands the frame to the session's dispatch as the network thread would, and gives the most
    // memory held at once beyond what was held before it came (the frame's own bytes among that).
    std::size_t peakRaise(torvinet::packet frame) {
        torvinet::packets batch;
        batch.push_back(std::move(frame));
        const std::size_t before = allocation_counter::resetPeak();
        Global::processPackets(std::move(batch));
        engine.stepFrames(1);
        return allocation_counter::peakBytes() - before;
    }
};

TEST_F(CardPacksMemoryTest, ALargestFrameRaisesPeakMemoryByUnder64MiB) {
    const Case cases[] = {
        {"one pack claiming four billion cards", claimedCards},
        {"four billion packs claiming four billion cards each", claimedPacksOfClaimedCards},
        {"packs of real cards filling the frame", realCards},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home = start(MainMenu::create());
        ASSERT_NE(home, nullptr);
        Frame frame = c.frame();
        ASSERT_EQ(frame.packet.bytes.size(), kFrame);
        const std::size_t raise = peakRaise(std::move(frame.packet));
        auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
        ASSERT_NE(reveal, nullptr) << "the packs did not reach the reveal";
        EXPECT_EQ(reveal->getCards().size(), frame.cards);
        EXPECT_LT(raise, 64 * kMiB) << raise / kMiB << " MiB";
    }
}

}  // namespace
