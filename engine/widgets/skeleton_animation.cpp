/*
 * Runs a clock for each animation track and tells a listener when animations start, complete a
 * pass or end. Calls that set, queue or clear animations change the tracks at once but only queue
 * their events in pending_. advance(), scheduled when the node enters, steps the tracks and then
 * delivers the queue in order. Each pass lasts kAnimationSeconds, whichever animation is named.
 */
#include "engine/widgets/skeleton_animation.hpp"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/clock.hpp"
#include "engine/services/file_utils.hpp"

namespace engine {

namespace {

const std::string kAdvanceKey = "skeleton";

}  // namespace

SkeletonAnimation* SkeletonAnimation::create(const std::string& dataFile, const std::string& atlasFile, float scale) {
    const FileUtils& files = FileUtils::instance();
    // Only the presence of both files is checked; their contents aren't read here.
    if (!files.isFileExist(dataFile) || !files.isFileExist(atlasFile)) {
        spdlog::error("Skeleton data {} or atlas {} not found", dataFile, atlasFile);
        return nullptr;
    }
    return makeWith<SkeletonAnimation>([&](SkeletonAnimation& skeleton) {
        if (!skeleton.init()) return false;
        skeleton.dataFile_ = dataFile;
        skeleton.atlasFile_ = atlasFile;
        skeleton.dataScale_ = scale;
        return true;
    });
}

std::string SkeletonAnimation::getTypeName() const {
    return "SkeletonAnimation";
}

std::string SkeletonAnimation::getDumpDetail() const {
    std::string detail = dataFile_;
    if (!skin_.empty()) detail += " skin=" + skin_;
    if (const std::string playing = getCurrentAnimation(0); !playing.empty()) detail += " " + playing;
    return detail;
}

void SkeletonAnimation::setSkin(const std::string& skin) {
    skin_ = skin;
}

bool SkeletonAnimation::isTrackValid(int track) const {
    if (track >= 0) return true;
    spdlog::error("Skeleton {}: track {} refused", dataFile_, track);
    return false;
}

void SkeletonAnimation::setAnimation(int track, const std::string& animation, bool loop) {
    if (!isTrackValid(track)) return;
    log_.push_back({SkeletonAnimationCall::Kind::Set, track, animation, loop, 0});
    Track& state = tracks_[track];
    if (state.current) report(SkeletonEvent::Type::End, track, state.current->animation);
    state.queue.clear();
    // The clock starts at 0 with the started flag already true, because Start is reported right
    // below and stepTrack() must not report it again.
    state.current = Playing{animation, loop, 0, true, 0};
    report(SkeletonEvent::Type::Start, track, animation);
}

void SkeletonAnimation::addAnimation(int track, const std::string& animation, bool loop, float delay) {
    if (!isTrackValid(track)) return;
    const SkeletonAnimationCall call{SkeletonAnimationCall::Kind::Queued, track, animation, loop, delay};
    log_.push_back(call);
    Track& state = tracks_[track];
    state.queue.push_back(call);
    // A finished one-shot stays current, but stepTrack() no longer moves past it, so nothing there
    // would ever take up the queue. An animation still running is left to hand over at the end of
    // its pass.
    const bool finished = state.current && !state.current->loop && state.current->passes > 0;
    if (!state.current || finished) startNext(track, state, 0);
}

void SkeletonAnimation::clearTrack(int track) {
    const auto found = tracks_.find(track);
    if (found == tracks_.end()) return;
    // The event needs the name stored in the track, so it is reported before the erase.
    if (found->second.current) report(SkeletonEvent::Type::End, track, found->second.current->animation);
    tracks_.erase(found);
}

void SkeletonAnimation::clearTracks() {
    for (const auto& [track, state] : tracks_)
        if (state.current) report(SkeletonEvent::Type::End, track, state.current->animation);
    tracks_.clear();
}

std::string SkeletonAnimation::getCurrentAnimation(int track) const {
    const auto found = tracks_.find(track);
    // An animation still waiting out its delay is already current, so its name is returned before
    // its Start event.
    return found != tracks_.end() && found->second.current ? found->second.current->animation : std::string();
}

void SkeletonAnimation::setListener(Listener listener) {
    listener_ = std::move(listener);
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // The node may enter again with the schedule still in place; a second one would run the clocks
    // at double speed.
    if (!isScheduled(kAdvanceKey)) schedule([this](float dt) { advance(dt); }, kAdvanceKey);
}

void SkeletonAnimation::startNext(int track, Track& state, double leftover) {
    // Copied because pop_front() destroys the entry. Callers make sure the queue isn't empty.
    const SkeletonAnimationCall next = state.queue.front();
    state.queue.pop_front();
    if (state.current) report(SkeletonEvent::Type::End, track, state.current->animation);
    // A delay is kept as negative time: a leftover of 0.02 and a delay of 0.5 start the clock at
    // -0.48, and Start follows once it reaches zero. The leftover carries the time past the
    // previous pass over, so chained animations don't drift.
    state.current = Playing{next.animation, next.loop, leftover - std::max(double(next.delay), 0.0), false, 0};
}

void SkeletonAnimation::stepTrack(int track, Track& state, double dt) {
    if (!state.current) return;
    state.current->time += dt;
    // One long step may cross several passes or animations, taken one per round. If a pass lasted
    // 1 second, a step of 2.5 on a new loop would complete two passes and stop short of the third.
    // playing is bound afresh each round because startNext() replaces the current animation.
    for (;;) {
        Playing& playing = *state.current;
        if (!playing.started) {
            if (playing.time + kTimeEpsilon < 0) return;
            playing.started = true;
            report(SkeletonEvent::Type::Start, track, playing.animation);
        }
        if (!playing.loop && playing.passes > 0) return;
        const double end = double(playing.passes + 1) * kAnimationSeconds;
        if (playing.time + kTimeEpsilon < end) return;
        ++playing.passes;
        report(SkeletonEvent::Type::Complete, track, playing.animation, playing.passes);
        if (!state.queue.empty())
            startNext(track, state, playing.time - end);
        else if (!playing.loop)
            return;
    }
}

void SkeletonAnimation::advance(float dt) {
    // State moves first and listeners hear about it afterwards, so a listener that sets or
    // clears animations never changes a track under the step.
    for (auto& [track, state] : tracks_) stepTrack(track, state, dt);
    RefPtr<SkeletonAnimation> keep(this);
    while (!pending_.empty()) {
        // The event is copied and removed before the call, since the listener may add more, which
        // this same loop delivers. Copying listener_ too lets a listener replace itself while
        // running. Without a listener the events are dropped.
        const SkeletonEvent event = pending_.front();
        pending_.pop_front();
        if (Listener listener = listener_) listener(event);
    }
}

void SkeletonAnimation::report(SkeletonEvent::Type type, int track, const std::string& animation, unsigned passes) {
    pending_.push_back({type, track, animation, passes});
}

}  // namespace engine
