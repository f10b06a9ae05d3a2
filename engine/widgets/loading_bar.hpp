#pragma once

#include <string>

#include "engine/node.hpp"
#include "engine/widgets/picture.hpp"

namespace engine {

// A bar picture shown up to a percentage of its width: from its left end (Direction::Left) or
// from its right end (Direction::Right). Its content size is the whole picture's. Anchored at
// its centre.
class LoadingBar : public Node {
public:
    enum class Direction { Left, Right };

    LoadingBar();
    static LoadingBar* create();
    // Null, with an error logged, when the picture is missing.
    static LoadingBar* create(const std::string& picture, float percent = 0,
                              PictureSource source = PictureSource::File);

    std::string getTypeName() const override;
    // The picture and the percentage.
    std::string getDumpDetail() const override;

    bool loadPicture(const std::string& picture, PictureSource source = PictureSource::File);
    const std::string& getPictureName() const { return picture_.name; }
    // Clamped to 0..100; anything that is not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    Picture picture_;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
};

}  // namespace engine
