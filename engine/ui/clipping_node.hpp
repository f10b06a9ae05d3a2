#pragma once

#include <string>

#include "engine/node.hpp"
#include "engine/ref.hpp"
#include "engine/widgets/clip_region.hpp"

namespace engine {

// Shows its children only where its stencil lies: the stencil is a node (usually a sprite) in
// the clipping node's own space that is never drawn itself. The renderer clips to rectangles,
// so the stencil's bounding box is what clips, drawing and touches alike, whatever its alpha
// threshold (which is kept for the screens that set it). Without a stencil nothing is clipped.
class ClippingNode : public Node, public ClipRegion {
public:
    static constexpr float kDefaultAlphaThreshold = 1;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    std::string getTypeName() const override;
    // The stencil's detail and the alpha threshold.
    std::string getDumpDetail() const override;

    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    bool clipContains(const Vec2& worldPoint) const override;
    void visit(RenderContext& context, const Transform& parentToWorld) override;

private:
    Transform stencilToWorld(const Transform& parentToWorld) const;

    RefPtr<Node> stencil_;
    float alphaThreshold_ = kDefaultAlphaThreshold;
};

}  // namespace engine
