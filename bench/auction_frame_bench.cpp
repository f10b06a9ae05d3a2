// Frames of the live auction at its busiest: the intro's overview scrolling eight lots past the
// two card docks, and a lot won by the user (lightning, roster and result pops, both figures
// acting) while the next lot comes up. A frame is the engine's step (scheduler, actions,
// dispatch); the renderer is not part of it. Natively the frames are timed; under callgrind
// (bench/frame_callgrind.sh auction_frame) each frame is collected and dumped on its own.
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/frame_times.hpp"
#include "contest/game_screen_test_support.hpp"

namespace {

using namespace auction_test;

constexpr int kWindowFrames = 60;

class BusiestFrames : public AuctionTest {
public:
    BusiestFrames() { SetUp(); }

    // Nanoseconds of each frame of the two windows.
    std::vector<double> run() {
        Game game = exhibition();
        game.lots[kFirstLot + kLots] = athlete(kFirstLot + kLots, "Sam", "Hill");
        AuctionProbe* screen = auction(game);
        std::vector<double> frames;
        // The overview is in and scrolling.
        engine.advance(3);
        const float rowBefore = screen->overviewRow ? screen->overviewRow->getPositionX() : 0;
        collect(frames, "overview frame");
        if (!screen->overviewRow || screen->overviewRow->getPositionX() == rowBefore) {
            std::fprintf(stderr, "the overview did not scroll in its window\n");
            return {};
        }
        skipIntro();
        receive(activated(kFirstLot));
        receive(bidPacket(0, kRival, kFirstLot, 10, 15));
        receive(bidPacket(0, kMe, kFirstLot, 15, 20));
        // The completion and the next lot in one batch, handled in the window's first frame,
        // with both figures busy.
        collect(frames, "completion frame", [&] {
            Global::processPackets({lotChangesPacket({{kFirstLot}, {kFirstLot + 1}, {}, {kFirstLot}})});
            screen->animateAvatar(1, animationExpressions::FREEZE, false);
        });
        if (screen->rosterOf(kMe).back() != kFirstLot) {
            std::fprintf(stderr, "the user did not win the lot\n");
            return {};
        }
        return frames;
    }

private:
    void collect(std::vector<double>& frames, const char* name, const std::function<void()>& arrival = {}) {
        for (int frame = 0; frame < kWindowFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            CALLGRIND_TOGGLE_COLLECT;
            if (frame == 0 && arrival) arrival();
            engine.stepFrames(1);
            CALLGRIND_TOGGLE_COLLECT;
            frames.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
            CALLGRIND_DUMP_STATS_AT(name);
        }
    }
    void TestBody() override {}
};

}  // namespace

int main() { return reportFrameTimes("auction busiest windows", "auction_frame", BusiestFrames().run()); }
