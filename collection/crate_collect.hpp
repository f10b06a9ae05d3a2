#pragma once

#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// The post-event collection, for now a placeholder that keeps the finished events.
class CrateCollect : public PlaceholderScreen {
public:
    static CrateCollect* create(const EventSummaries& finished);

    using NetworkedLayer::init;
    bool init(const EventSummaries& finished);

    const EventSummaries& getEvents() const { return events; }

private:
    EventSummaries events;
};
