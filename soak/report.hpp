#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "soak/fault_counts.hpp"
#include "soak/ledger.hpp"
#include "soak/soak_client.hpp"

namespace soak {

struct SoakTotals {
    LedgerCounts ledger;
    ClientCounts clients;
    std::uint64_t inFlightAtEnd = 0;
    std::uint64_t unsettledClients = 0;
    std::uint64_t serverErrors = 0;
    std::uint64_t busyPhases = 0;
    std::uint64_t quietPhases = 0;
};

// The process's peak resident set (VmHWM) in kB; nothing where /proc does not tell.
std::optional<std::uint64_t> peakMemoryKb();

// Why the run failed, one reason per line; empty when it passed.
std::string failures(const SoakTotals& totals, const FaultCounts& faults);

void printFigures(std::ostream& out, const SoakTotals& totals, const FaultCounts& faults);

}  // namespace soak
