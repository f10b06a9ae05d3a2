// Frames of the head-to-head pick game at its busiest: a round's second pick, the pair's move to
// the lineup, the discards and the next round's deal of eight cards. A frame is the engine's step
// (scheduler, actions, dispatch); the renderer is not part of it. Natively the frames are timed;
// under callgrind (bench/frame_callgrind.sh h2h_frame) each frame is collected and dumped on its own,
// so that the script can report instructions per frame.
#include <valgrind/callgrind.h>

#include <chrono>
#include <vector>

#include "bench/frame_times.hpp"
#include "contest/game_screen_h2h_test_support.hpp"

namespace {

class BusiestFrames : public H2hGameTest {
public:
    BusiestFrames() { SetUp(); }

    // Nanoseconds of each frame of the window.
    std::vector<double> run() {
        // The user picks first and lets the timer choose; the house takes slot 0.
        FixedDraws draws({1, 0});
        LotPerformances charts;
        for (std::int32_t lot = h2h_test::kMyFirstLot; lot < h2h_test::kMyFirstLot + 14; ++lot)
            charts[lot] = {{"2026-03-01", 1, 40}, {"2026-03-02", 1, -20}, {"2026-03-03", 0, 0}, {"2026-03-04", 1, 90}};
        open(h2h_test::deal(), false, true, {{"7:30 PM", {"NY", "@", "BOS", 1, 2}}}, charts);
        // The second pick of the second round, after which both hands are dropped and refilled.
        stepUntil([&] { return game->getRound() == 1 && game->getPickIndex() == 1 && game->isPickOpen(); }, 120);
        std::vector<double> frames;
        const auto dealt = [&] { return game->getRound() == 2 && game->getSide(true).tray[3]->isVisible(); };
        int afterDeal = 0;
        while (afterDeal < kFramesAfterDeal && frames.size() < kMostFrames) {
            const auto start = std::chrono::steady_clock::now();
            CALLGRIND_TOGGLE_COLLECT;
            engine.stepFrames(1);
            CALLGRIND_TOGGLE_COLLECT;
            frames.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
            CALLGRIND_DUMP_STATS_AT("h2h frame");
            if (dealt()) ++afterDeal;
        }
        return frames;
    }

private:
    static constexpr int kFramesAfterDeal = 10;
    static constexpr std::size_t kMostFrames = 2000;
    void TestBody() override {}
};

}  // namespace

int main() { return reportFrameTimes("h2h busiest window", "h2h_frame", BusiestFrames().run()); }
