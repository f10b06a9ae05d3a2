/*
 * Sorts each echo into one outcome by its client, its epoch and its place in the sequence. A lost
 * connection opens a new epoch while the sequence numbers run on, and only the epoch just closed
 * keeps a range for late echoes; older ones count as misdelivered.
 */
#include "soak/ledger.hpp"

#include "soak/counters.hpp"

namespace soak {

LedgerCounts& LedgerCounts::operator+=(const LedgerCounts& other) {
    addCounts(*this, other);
    return *this;
}

std::uint64_t LedgerCounts::transportFaults() const {
    return lostWithoutEvent + duplicated + outOfOrder + corrupt + misdelivered;
}

RequestKey Ledger::nextRequest() {
    ++counts_.sent;
    return {client_, epoch_, nextSeq_++};
}

void Ledger::onEcho(const torvinet::packet& echo) {
    const auto key = readEcho(echo);
    if (!key) {
        ++counts_.corrupt;
    } else if (key->client != client_) {
        ++counts_.misdelivered;
    } else if (key->epoch == epoch_) {
        onCurrentEcho(key->seq);
    } else if (key->epoch == lateEpoch_) {
        onLateEcho(key->seq);
    } else {
        ++counts_.misdelivered;
    }
}

void Ledger::onCurrentEcho(std::uint64_t seq) {
    if (seq >= nextSeq_) {
        ++counts_.misdelivered;
    } else if (seq >= awaited_) {
        // With 0 awaited, echo 2 records 0 and 1 as skipped and counts two losses.
        for (std::uint64_t passed = awaited_; passed < seq; ++passed) skipped_.insert(passed);
        counts_.lostWithoutEvent += seq - awaited_;
        ++counts_.echoed;
        awaited_ = seq + 1;
    } else if (skipped_.erase(seq) != 0) {
        // The request was not lost after all, so the loss is taken back; otherwise it would be
        // counted both as lost and as echoed.
        --counts_.lostWithoutEvent;
        ++counts_.outOfOrder;
        ++counts_.echoed;
    } else {
        ++counts_.duplicated;
    }
}

void Ledger::onLateEcho(std::uint64_t seq) {
    if (seq == lateNext_ && seq < lateEnd_) {
        ++counts_.lateAfterEvent;
        ++lateNext_;
    } else if (seq < lateNext_) {
        ++counts_.duplicated;
    } else if (seq >= lateEnd_) {
        ++counts_.misdelivered;
    } else {
        // Already written off, but one stream cannot skip: the transport dropped a frame.
        ++counts_.outOfOrder;
        lateNext_ = seq + 1;
    }
}

void Ledger::onConnectionLost() {
    // Must come before awaited_ moves up to nextSeq_, which brings inFlight() to zero.
    counts_.lostWithEvent += inFlight();
    skipped_.clear();
    lateEpoch_ = epoch_;
    lateNext_ = awaited_;
    lateEnd_ = nextSeq_;
    awaited_ = nextSeq_;
    ++epoch_;
}

}  // namespace soak
