/*
 * Turns the totals of a run into a verdict and a printed summary. Both work from the same counters
 * but independently: the figures are printed in full whether or not there are failures, and peak
 * memory appears in the figures without affecting the verdict.
 */
#include "soak/report.hpp"

#include <fstream>
#include <string>

namespace soak {

std::optional<std::uint64_t> peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // For "VmHWM:   1234 kB" the label's six characters are dropped; stoull skips the blanks
        // and stops before the unit, giving 1234.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6));
    }
    // Also reached when the file cannot be opened, since getline then fails at once.
    return std::nullopt;
}

std::string failures(const SoakTotals& totals, const FaultCounts& faults) {
    const LedgerCounts& ledger = totals.ledger;
    const ClientCounts& clients = totals.clients;
    // The balance check wants every sent packet in exactly one group: 100 sent passes with 97
    // echoed, 2 lost with an event and 1 in flight, and fails with 96 echoed. The last three
    // checks catch a run that proved nothing, as one without traffic, faults or recoveries would
    // pass all the others.
    const struct {
        bool failed;
        const char* why;
    } checks[] = {
        {ledger.lostWithoutEvent > 0, "packets lost without a reported event"},
        {ledger.duplicated > 0, "packets delivered twice"},
        {ledger.outOfOrder > 0, "packets delivered out of order"},
        {ledger.corrupt > 0, "packets delivered corrupt"},
        {ledger.misdelivered > 0, "packets delivered to the wrong connection"},
        {clients.unreportedSendFailures > 0, "failed sends never followed by a reported loss"},
        {clients.unexpectedPackets > 0, "unexpected transport packets"},
        {clients.failedStarts > 0, "network starts that failed"},
        {totals.serverErrors > 0, "transport errors raised in the server"},
        {totals.unsettledClients > 0, "clients not connected and idle at the end"},
        {ledger.sent != ledger.echoed + ledger.lostWithEvent + ledger.lostWithoutEvent + totals.inFlightAtEnd,
         "packets unaccounted for"},
        {ledger.echoed == 0, "no echo ever came back"},
        {faults.fatal() == 0, "no fault was injected"},
        {clients.recoveries == 0, "no connection recovered from a fault"},
    };
    std::string reasons;
    for (const auto& check : checks) {
        // No early exit, so one run can list several reasons, in the table's order.
        if (check.failed) reasons += std::string(check.why) + "\n";
    }
    return reasons;
}

void printFigures(std::ostream& out, const SoakTotals& totals, const FaultCounts& faults) {
    const LedgerCounts& ledger = totals.ledger;
    const ClientCounts& clients = totals.clients;
    // Late echoes are printed as a part of the packets lost with an event and must not be added to
    // the balance again. Handshake time-outs are likewise a part of all time-outs.
    out << "phases: " << totals.busyPhases << " busy, " << totals.quietPhases << " quiet\n"
        << "packets: sent " << ledger.sent << ", echoed in order " << ledger.echoed << ", lost with event "
        << ledger.lostWithEvent << " (of which echoed late " << ledger.lateAfterEvent << "), in flight at end "
        << totals.inFlightAtEnd << "\n"
        << "transport faults: lost without event " << ledger.lostWithoutEvent << ", duplicated " << ledger.duplicated
        << ", out of order " << ledger.outOfOrder << ", corrupt " << ledger.corrupt << ", misdelivered "
        << ledger.misdelivered << ", unreported send failures " << clients.unreportedSendFailures
        << ", unexpected packets " << clients.unexpectedPackets << ", failed starts " << clients.failedStarts
        << ", server errors " << totals.serverErrors << "\n"
        << "relay: connections " << faults.links << ", chopped chunks " << faults.choppedChunks
        << ", delayed chunks " << faults.delayedChunks << ", server connects failed " << faults.serverConnectFailures
        << "\n"
        << "faults injected: " << faults.fatal() << " (stalls " << faults.stalls << ", resets mid-frame "
        << faults.resetsMidFrame << ", garbage to client " << faults.garbageToClient << ", garbage to server "
        << faults.garbageToServer << ")\n"
        << "events: ID_DISCONNECTION " << clients.disconnections << ", ID_TIMEOUT " << clients.timeouts
        << " (in the handshake " << clients.handshakeTimeouts << "), late " << clients.lateEvents << ", failed sends " << clients.sendFailures << "\n"
        << "connections: " << clients.connections << ", recovered " << clients.recoveries << ", unsettled at end "
        << totals.unsettledClients << "\n";
    // Where the peak is unknown the line is left out rather than printed as zero.
    if (const auto peak = peakMemoryKb()) out << "peak memory: VmHWM " << *peak << " kB\n";
}

}  // namespace soak
