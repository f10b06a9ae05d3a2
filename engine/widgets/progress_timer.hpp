#pragma once

#include "engine/node.hpp"
#include "engine/ref.hpp"
#include "engine/widgets/sprite.hpp"

namespace engine {

// Shows a percentage of a sprite's picture: Radial sweeps clockwise from twelve o'clock about
// the midpoint; Bar shows a rectangle that grows from the midpoint along the change rate
// ((1, 0): horizontally, (0, 1): vertically). The midpoint is a fraction of the content size,
// which is the sprite's. The sprite is drawn by the timer, not held as a child. Anchored at its
// centre.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    ProgressTimer();
    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    std::string getTypeName() const override;
    // The sprite's picture, the type and the percentage.
    std::string getDumpDetail() const override;

    void setType(Type type);
    Type getType() const { return type_; }
    // Clamped to 0..100; anything that is not a number counts as 0.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    void drawRadial(RenderContext& context, const Transform& nodeToWorld, const PictureStyle& style) const;
    void drawBar(RenderContext& context, const Transform& nodeToWorld, const PictureStyle& style) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
