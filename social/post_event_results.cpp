#include "social/post_event_results.hpp"

#include "protocol/serializer_messages_contests.hpp"

PostEventResults* PostEventResults::create() { return createScreen<PostEventResults>(); }

bool PostEventResults::init() { return setUpPlaceholder("PostEventResults", Invites::Declined, BackButton::Pop); }

void PostEventResults::setGame(int id) {
    gameId = id;
    torvinet::packet request;
    Serializer::gameSummaryReq(true, request, gameId);
    Global::send(request);
}
