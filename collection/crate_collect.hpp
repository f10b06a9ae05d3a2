#pragma once

#include "protocol/wire_records_contest.hpp"
#include "shell/placeholder_screen.hpp"

// The post-event collection, for now a placeholder that keeps the finished events.
class CrateCollect : public PlaceholderScreen {
public:
    static CrateCollect* create(const EventSummaries& finished) { return createScreen<CrateCollect>(finished); }

    using NetworkedLayer::init;
    bool init(const EventSummaries& finished) {
        if (!setUpPlaceholder("CrateCollect", Invites::Declined)) return false;
        events = finished;
        return true;
    }

    const EventSummaries& getEvents() const { return events; }

private:
    EventSummaries events;
};
