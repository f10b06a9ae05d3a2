#include "collection/crate_collect.hpp"

CrateCollect* CrateCollect::create(const EventSummaries& finished) { return createScreen<CrateCollect>(finished); }

bool CrateCollect::init(const EventSummaries& finished) {
    if (!setUpPlaceholder("CrateCollect", Invites::Declined)) return false;
    events = finished;
    return true;
}
