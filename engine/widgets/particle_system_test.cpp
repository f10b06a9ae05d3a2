/*
 * Checks that a particle node remembers its file and texture names, and that create() refuses
 * files it can't use.
 */
#include <gtest/gtest.h>

#include "engine/testing/tree_dump.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::WidgetTest;

TEST_F(WidgetTest, ParticleSystemRecordsWhatItWasMadeFrom) {
    ParticleSystem* particles = ParticleSystem::create("particles/collect_cash.plist");
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParticleFile(), "particles/collect_cash.plist");
    EXPECT_EQ(particles->getTextureName(), "");
    particles->setTexture(TextureCache::instance().addImage("particles/collect_cash.png"));
    EXPECT_EQ(particles->getTextureName(), "particles/collect_cash.png");
    particles->setPosition(540, 0);
    // The dump puts getDumpDetail() in brackets, which joins the file and the texture with a space
    // once a texture is set.
    EXPECT_EQ(test::dumpTree(particles),
              "ParticleSystem (540,0) [particles/collect_cash.plist particles/collect_cash.png]\n");
    EXPECT_EQ(particles->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, ParticleSystemNeedsParticleData) {
    // A file that can't be read and one whose first line isn't the header both give null, so a
    // plist extension alone is not enough.
    EXPECT_EQ(ParticleSystem::create("particles/missing.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("particles/collect_cash.png"), nullptr);
    EXPECT_EQ(ParticleSystem::create("nbaplayers/heads.plist"), nullptr);
}

}  // namespace
}  // namespace engine
