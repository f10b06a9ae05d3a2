/*
 * Opens the shop at its top and at its end, then opens a pack's dialog, and saves a picture of
 * each state.
 */
#include <gtest/gtest.h>

#include "collection/shop_test_support.hpp"
#include "engine/render/scene_renderer.hpp"

// Pictures of the shop, written to the gallery for a look.
namespace {

using ShopGalleryTest = ShopTest;

TEST_F(ShopGalleryTest, ShopAtTopAtEndAndItsPackDialog) {
    setWallet(1000, 420);
    openShop();
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/shop_top.png", {0.5f}));

    ShopScreen* shop = openShop(ShopOpening::AT_END);
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/shop_end.png", {0.5f}));

    // The shop was opened at its end, so it jumps back to the top without animation before the
    // second tile is tapped.
    shop->getScrollView()->scrollToTop(0, false);
    tapOn(*tiles(*shop)[1]);
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/shop_pack_dialog.png", {0.5f}));
}

}  // namespace
