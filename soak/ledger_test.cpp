/*
 * Replays short scripts of sends, echoes and losses through a Ledger and compares all its counters
 * with the expected ones. After each script the books must also balance: every request sent is
 * echoed, lost with or without an event, or still in flight. Two further tests follow the
 * in-flight number step by step and check which counters make up the transport's faults.
 */
#include "soak/ledger.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "soak/request_payload.hpp"

namespace soak {
namespace {

constexpr std::uint32_t kClient = 3;

// One thing that happens to a client: it sends, an echo comes, or the connection is lost.
struct Event {
    enum Kind { send, echo, lose } kind;
    // For a send, how many requests to number; for an echo, the sequence number it carries. A loss
    // ignores it.
    std::uint64_t seq = 0;
    std::uint32_t epoch = 0;
    // Alters the finished packet before the ledger sees it; when empty, the echo arrives intact.
    std::function<void(torvinet::packet&)> spoil = {};
    std::uint32_t client = kClient;
};

Event sends(std::uint64_t count) { return {Event::send, count}; }
Event echo(std::uint64_t seq, std::uint32_t epoch = 0) { return {Event::echo, seq, epoch}; }
Event lose() { return {Event::lose}; }

struct Case {
    std::string name;
    std::vector<Event> events;
    LedgerCounts expected;
};

LedgerCounts counted(std::uint64_t sent, std::uint64_t echoed) {
    LedgerCounts counts;
    counts.sent = sent;
    counts.echoed = echoed;
    return counts;
}

// Changes its own copy of the counts, so a case spells out only what differs from the plain sent
// and echoed numbers.
template <typename Change>
LedgerCounts with(LedgerCounts counts, Change change) {
    change(counts);
    return counts;
}

Ledger replay(const std::vector<Event>& events) {
    Ledger ledger(kClient);
    for (const Event& event : events) {
        if (event.kind == Event::send) {
            for (std::uint64_t i = 0; i < event.seq; ++i) ledger.nextRequest();
        } else if (event.kind == Event::lose) {
            ledger.onConnectionLost();
        } else {
            // The echo is built from the script and not from what nextRequest returned, so a case
            // can present requests that were never sent or that belong to another client.
            torvinet::packet packet = makeRequest({event.client, event.epoch, event.seq});
            if (event.spoil) event.spoil(packet);
            ledger.onEcho(packet);
        }
    }
    return ledger;
}

void expectSame(const LedgerCounts& actual, const LedgerCounts& expected) {
    // Compares all tied fields, so a counter that a case does not mention must still be zero.
    EXPECT_EQ(LedgerCounts::fields(actual), LedgerCounts::fields(expected));
}

TEST(Ledger, ClassifiesEveryEchoAndKeepsTheBooksBalanced) {
    const auto flipLastByte = [](torvinet::packet& p) { p.bytes.back() ^= 0x01; };
    const auto truncate = [](torvinet::packet& p) { p.bytes.resize(10); };
    // Picks an id that is sure to differ, whichever one makeRequest chose.
    const auto otherId = [](torvinet::packet& p) { p.id = static_cast<std::uint8_t>(p.id == 7 ? 8 : 7); };
    const std::vector<Case> cases = {
        {"in order", {sends(3), echo(0), echo(1), echo(2)}, counted(3, 3)},
        {"gap", {sends(3), echo(0), echo(2)}, with(counted(3, 2), [](auto& c) { c.lostWithoutEvent = 1; })},
        {"reordered", {sends(3), echo(1), echo(0), echo(2)}, with(counted(3, 3), [](auto& c) { c.outOfOrder = 1; })},
        {"twice", {sends(2), echo(0), echo(0), echo(1)}, with(counted(2, 2), [](auto& c) { c.duplicated = 1; })},
        {"never sent", {sends(1), echo(1)}, with(counted(1, 0), [](auto& c) { c.misdelivered = 1; })},
        {"other client",
         {sends(1), {Event::echo, 0, 0, {}, kClient + 1}, echo(0)},
         with(counted(1, 1), [](auto& c) { c.misdelivered = 1; })},
        {"bit flipped",
         {sends(1), {Event::echo, 0, 0, flipLastByte}, echo(0)},
         with(counted(1, 1), [](auto& c) { c.corrupt = 1; })},
        {"truncated", {sends(1), {Event::echo, 0, 0, truncate}}, with(counted(1, 0), [](auto& c) { c.corrupt = 1; })},
        {"wrong id", {sends(1), {Event::echo, 0, 0, otherId}}, with(counted(1, 0), [](auto& c) { c.corrupt = 1; })},
        {"written off, then late in order",
         {sends(3), echo(0), lose(), echo(1), echo(2)},
         with(counted(3, 1), [](auto& c) {
             // Request 0 was echoed in time, so 1 and 2 are written off and their echoes walk
             // through the late range [1, 3) in order.
             c.lostWithEvent = 2;
             c.lateAfterEvent = 2;
         })},
        {"written off, late with a gap",
         {sends(3), lose(), echo(1), echo(0)},
         with(counted(3, 0), [](auto& c) {
             // Echo 1 passes over 0, which counts as out of order and moves lateNext_ to 2. Echo 0
             // is then below it and counts as a duplicate, though it came only once.
             c.lostWithEvent = 3;
             c.outOfOrder = 1;
             c.duplicated = 1;
         })},
        {"late echo twice",
         {sends(2), lose(), echo(0), echo(0)},
         with(counted(2, 0), [](auto& c) {
             // The first echo moves lateNext_ to 1, so the second falls below it. Request 1 stays
             // written off without an echo.
             c.lostWithEvent = 2;
             c.lateAfterEvent = 1;
             c.duplicated = 1;
         })},
        {"numbering carries on after a loss",
         {sends(2), echo(0), lose(), sends(2), echo(2, 1), echo(3, 1)},
         with(counted(4, 3), [](auto& c) { c.lostWithEvent = 1; })},
        {"old connection's echo after the new one's",
         {sends(1), lose(), sends(1), echo(1, 1), lose(), echo(0, 0)},
         with(counted(2, 1), [](auto& c) {
             // The second loss makes epoch 1 the late one, so an echo from epoch 0 matches neither
             // known epoch. Request 1 was echoed before that loss, which leaves only request 0
             // written off.
             c.lostWithEvent = 1;
             c.misdelivered = 1;
         })},
        {"echo of a request never sent on that connection",
         {sends(1), lose(), echo(1, 0)},
         with(counted(1, 0), [](auto& c) {
             // Epoch 0 closed with the late range [0, 1), so sequence number 1 lies just past its
             // end.
             c.lostWithEvent = 1;
             c.misdelivered = 1;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ledger ledger = replay(c.events);
        const LedgerCounts& counts = ledger.counts();
        expectSame(counts, c.expected);
        // Late echoes are left out of the sum because their requests are already in lostWithEvent.
        // For the "gap" case it reads 3 = 2 + 0 + 1 + 0.
        EXPECT_EQ(counts.sent, counts.echoed + counts.lostWithEvent + counts.lostWithoutEvent + ledger.inFlight());
    }
}

TEST(Ledger, InFlightFollowsSendsEchoesAndLosses) {
    Ledger ledger(kClient);
    EXPECT_EQ(ledger.nextRequest(), (RequestKey{kClient, 0, 0}));
    ledger.nextRequest();
    EXPECT_EQ(ledger.inFlight(), 2u);
    ledger.onEcho(makeRequest({kClient, 0, 0}));
    EXPECT_EQ(ledger.inFlight(), 1u);
    ledger.onConnectionLost();
    EXPECT_EQ(ledger.inFlight(), 0u);
    EXPECT_EQ(ledger.epoch(), 1u);
    // The epoch has moved to 1, but the sequence goes on at 2, since 0 and 1 were used before the
    // loss.
    EXPECT_EQ(ledger.nextRequest(), (RequestKey{kClient, 1, 2}));
}

TEST(LedgerCounts, TransportFaultsAddUpOnlyTheForbiddenOutcomes) {
    LedgerCounts counts = with(counted(10, 5), [](auto& c) {
        c.lostWithEvent = 4;
        c.lateAfterEvent = 2;
        c.lostWithoutEvent = 1;
        c.duplicated = 2;
        c.outOfOrder = 3;
        c.corrupt = 4;
        c.misdelivered = 5;
    });
    // 1 + 2 + 3 + 4 + 5; the reported losses and their late echoes do not count as faults.
    EXPECT_EQ(counts.transportFaults(), 15u);
    counts += counts;
    EXPECT_EQ(counts.sent, 20u);
    EXPECT_EQ(counts.lateAfterEvent, 4u);
    EXPECT_EQ(counts.transportFaults(), 30u);
}

}  // namespace
}  // namespace soak
