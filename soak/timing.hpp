#pragma once

#include <chrono>

#include "client/network.hpp"

namespace soak {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using std::chrono::milliseconds;

// The clients run on an accelerated clock, so their 30 s silence time-out is 2 s of real time.
inline constexpr int kClientClockFactor = 15;
inline constexpr milliseconds kClientSilenceReal{Network::kConnTimeoutMs / kClientClockFactor};

// The server (on real time) keeps idle connections alive well inside the clients' time-out and
// outlasts every stall, so it is the clients that notice a stall.
inline constexpr milliseconds kServerHeartbeat{250};
inline constexpr milliseconds kServerTimeout{10'000};

// A stall outlasts the clients' silence time-out by a clear margin.
inline constexpr milliseconds kStallMin = kClientSilenceReal + milliseconds(600);
inline constexpr milliseconds kStallMax = kClientSilenceReal + milliseconds(1600);

// Non-fatal noise on every relayed chunk.
inline constexpr double kChopChance = 0.25;
inline constexpr double kDelayChance = 0.15;
inline constexpr milliseconds kMaxDelay{150};
inline constexpr milliseconds kMaxPieceGap{2};

// Fatal faults: on average one per connection every this many seconds while faults are on.
inline constexpr double kMeanSecondsBetweenFaultsPerLink = 6.0;
// How long a cut-off frame sits with the client before the reset follows, so the client reads
// the partial frame before it sees the reset.
inline constexpr milliseconds kResetLinger{40};

// A client whose send failed must hear of the lost connection within this time.
inline constexpr milliseconds kSendFailureReportLimit{5000};

// Clients start one per this interval, so the server's accept queue keeps up.
inline constexpr milliseconds kClientStartGap{10};

// After the planned time, how long unfinished clients may take to settle.
inline constexpr std::chrono::seconds kSettleGrace{20};

}  // namespace soak
