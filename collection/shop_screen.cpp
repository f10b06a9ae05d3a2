/*
 * Answers a rewarded-video request with a note and plays nothing.
 */
#include "collection/shop_screen.hpp"

void ShopScreen::startWatchAds() { showNote("REWARDED VIDEO REQUESTED"); }
