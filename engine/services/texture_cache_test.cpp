/*
 * Exercises the texture cache against real picture files and a private cache object, not the
 * shared instance. The fixture writes three equal pictures into a temporary folder and points the
 * shared file utilities at it, then restores their settings after each test. Loads, lookups,
 * removals and limit changes then run in a fixed order, because the order of use decides which
 * texture goes first. Pixel memory is counted in whole megabytes, so each expectation shows how
 * many textures remain.
 */
#include "engine/services/texture_cache.hpp"

#include <gtest/gtest.h>

#include "engine/services/temp_dir_test_support.hpp"

namespace engine {
namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

// 512 x 512 RGBA: exactly one megabyte per texture.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setResourceRoot(dir_.path());
        FileUtils::instance().setSearchPaths({});
        // 512 x 512 pixels at 4 bytes each make 1,048,576 bytes, which is kMB.
        for (const char* name : {"a.png", "b.png", "c.png"}) ASSERT_TRUE(Image(512, 512, 0xFF0000FFu).save(dir_ / name));
    }
    void TearDown() override {
        FileUtils::instance().setResourceRoot(savedRoot_);
        FileUtils::instance().setSearchPaths(savedPaths_);
    }

    testing::TempDir dir_;
    // Read while the fixture is constructed, before SetUp changes the shared file utilities, so
    // TearDown can put the earlier values back.
    std::filesystem::path savedRoot_ = FileUtils::instance().resourceRoot();
    std::vector<std::string> savedPaths_ = FileUtils::instance().searchPaths();
    TextureCache cache_;
};

TEST_F(TextureCacheTest, LoadsOnceByFileAndReportsItsMemory) {
    TexturePtr a = cache_.addImage("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "a.png");
    EXPECT_EQ(a->pixelsWide(), 512);
    EXPECT_EQ(a->pixelsHigh(), 512);
    EXPECT_EQ(cache_.addImage("a.png"), a);
    EXPECT_EQ(cache_.getTextureForKey("a.png"), a);
    EXPECT_EQ(cache_.memoryBytes(), kMB);
    EXPECT_FALSE(cache_.getTextureForKey("b.png")) << "lookup alone loads nothing";
    EXPECT_FALSE(cache_.addImage("missing.png"));
}

TEST_F(TextureCacheTest, RemoveAllDropsOnlyTheCachesReferences) {
    TexturePtr held = cache_.addImage("a.png");
    cache_.addImage("b.png");
    ASSERT_EQ(cache_.memoryBytes(), 2 * kMB);

    cache_.removeAllTextures();
    EXPECT_EQ(cache_.memoryBytes(), 0u);
    EXPECT_EQ(cache_.textureCount(), 0u);
    EXPECT_FALSE(cache_.getTextureForKey("a.png"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->image().rgba.size(), kMB) << "a holder keeps its pixels";
    // The old texture is still held here, so its address cannot be reused and the unequal pointers
    // prove a second load.
    EXPECT_NE(cache_.addImage("a.png"), held) << "the next load is a new texture";
}

TEST_F(TextureCacheTest, OverTheLimitTheOldestUnheldTexturesGo) {
    cache_.setMemoryLimitMB(2);
    EXPECT_EQ(cache_.memoryLimitMB(), 2u);
    TexturePtr held = cache_.addImage("a.png");
    cache_.addImage("b.png");
    cache_.addImage("c.png");  // over the limit: a is oldest but held, so b goes

    EXPECT_EQ(cache_.memoryBytes(), 2 * kMB);
    EXPECT_EQ(cache_.getTextureForKey("a.png"), held);
    EXPECT_FALSE(cache_.getTextureForKey("b.png"));
    EXPECT_TRUE(cache_.getTextureForKey("c.png"));

    // With a let go, both textures are held by the cache alone. They take 2 MB against a limit of
    // 1 MB, so one must go; c was loaded and looked up after a, so c stays.
    held.reset();
    cache_.setMemoryLimitMB(1);
    EXPECT_EQ(cache_.memoryBytes(), kMB);
    EXPECT_TRUE(cache_.getTextureForKey("c.png")) << "a was used less recently than c";
}

TEST_F(TextureCacheTest, HeldTexturesMayExceedTheLimit) {
    cache_.setMemoryLimitMB(1);
    // Both results are kept in variables, so nothing can be dropped and the total stays at 2 MB
    // under a limit of 1 MB.
    TexturePtr a = cache_.addImage("a.png");
    TexturePtr b = cache_.addImage("b.png");
    EXPECT_EQ(cache_.memoryBytes(), 2 * kMB);
    EXPECT_EQ(cache_.getTextureForKey("a.png"), a);
    EXPECT_EQ(cache_.getTextureForKey("b.png"), b);
}

TEST_F(TextureCacheTest, ImagesMadeInMemoryAreCachedUnderTheirKey) {
    TexturePtr t = cache_.addImage("12345.jpg", Image(130, 130, 0x000000FFu));
    ASSERT_TRUE(t);
    EXPECT_EQ(cache_.getTextureForKey("12345.jpg"), t);
    // A picture without pixels gives null instead of a texture.
    EXPECT_FALSE(cache_.addImage("empty", Image()));
    cache_.removeTextureForKey("12345.jpg");
    EXPECT_FALSE(cache_.getTextureForKey("12345.jpg"));
}

}  // namespace
}  // namespace engine
