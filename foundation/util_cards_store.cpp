/*
 * Builds the address of the app's Google Play page from the package id and opens it through the
 * engine's Application object.
 */
#include "foundation/util_cards.hpp"

#include "engine/services/application.hpp"

namespace {

constexpr const char* kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";
constexpr const char* kPackageId = "io.qelp.vantrygame";

}  // namespace

namespace Util {

std::string storePageURL() { return std::string(kStoreDetailsPage) + kPackageId; }

void redirectToStoreReviewPage() { engine::Application::instance().openURL(storePageURL()); }

}  // namespace Util
