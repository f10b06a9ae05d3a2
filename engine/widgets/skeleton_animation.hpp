#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace engine {

// What a skeleton reports about its tracks.
struct SkeletonEvent {
    enum class Type {
        Start,     // an animation began playing on the track
        Complete,  // it reached its end (each pass, for a looping one)
        End,       // it left the track: replaced, followed by the next in line, or cleared
    };
    Type type = Type::Start;
    int track = 0;
    std::string animation;
    unsigned passes = 0;  // completed passes, for Complete

    bool operator==(const SkeletonEvent&) const = default;
};

// An animation the game asked for, in the order asked.
struct SkeletonAnimationCall {
    enum class Kind { Set, Queued };
    Kind kind = Kind::Set;
    int track = 0;
    std::string animation;
    bool loop = false;
    float delay = 0;

    bool operator==(const SkeletonAnimationCall&) const = default;
};

// A skeletal animation as this engine keeps it: made from its data and atlas files, it records
// the skin and every animation set or queued, and plays each for kAnimationSeconds on the
// scheduler's clock while it runs, so listeners hear starts, completions and ends at the times a
// real skeleton would report them. It draws nothing.
//
// Tracks play independently. setAnimation replaces what plays and drops what was queued;
// addAnimation queues behind the last entry and starts when the one before it completes (its
// first pass, when it loops), `delay` seconds later when the delay is positive, or at once on an
// idle or finished track. A finished animation that does not loop stays on its track. Events
// are delivered on the next update, in the order they happened; listeners may call back in.
class SkeletonAnimation : public Node {
public:
    static constexpr float kAnimationSeconds = 1.0f;
    using Listener = std::function<void(const SkeletonEvent& event)>;

    // Null, with an error logged, when either file is missing.
    static SkeletonAnimation* create(const std::string& dataFile, const std::string& atlasFile, float scale = 1.0f);

    std::string getTypeName() const override;
    // The data file, the skin and what plays on track 0.
    std::string getDumpDetail() const override;

    const std::string& getDataFile() const { return dataFile_; }
    const std::string& getAtlasFile() const { return atlasFile_; }
    float getDataScale() const { return dataScale_; }
    void setSkin(const std::string& skin);
    const std::string& getSkin() const { return skin_; }

    // Negative tracks are refused with an error.
    void setAnimation(int track, const std::string& animation, bool loop);
    void addAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    // Empty when nothing plays (or waits to start) on the track.
    std::string getCurrentAnimation(int track) const;
    const std::vector<SkeletonAnimationCall>& getAnimationLog() const { return log_; }
    void setListener(Listener listener);

    void onEnter() override;

private:
    struct Playing {
        std::string animation;
        bool loop = false;
        double time = 0;  // below 0 while waiting out a delay
        bool started = false;
        unsigned passes = 0;
    };
    struct Track {
        std::optional<Playing> current;
        std::deque<SkeletonAnimationCall> queue;
    };

    bool isTrackValid(int track) const;
    void startNext(int track, Track& state, double leftover);
    void stepTrack(int track, Track& state, double dt);
    void advance(float dt);
    void report(SkeletonEvent::Type type, int track, const std::string& animation, unsigned passes = 0);

    std::string dataFile_;
    std::string atlasFile_;
    float dataScale_ = 1;
    std::string skin_;
    std::map<int, Track> tracks_;
    std::vector<SkeletonAnimationCall> log_;
    std::deque<SkeletonEvent> pending_;
    Listener listener_;
};

}  // namespace engine
