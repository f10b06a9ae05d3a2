/*
 * Passes settings and functions down to the client and foundation layers: the server address goes
 * into Network's static fields, each folder fills in its own route entries, and Setting receives
 * the platform calls as function pointers.
 */
#include "game/app_wiring.hpp"

#include "client/global.hpp"
#include "client/network.hpp"
#include "collection/collection_routes.hpp"
#include "contest/contest_routes.hpp"
#include "foundation/setting.hpp"
#include "platform/credential_storage.hpp"
#include "platform/platform_helper.hpp"
#include "shell/shell_routes.hpp"
#include "social/social_routes.hpp"
#include "ui/session_dialogs.hpp"

void useServer(const ServerAddress& server) {
    Network::kConnStr = server.host;
    Network::kServerPort = server.port;
    Network::kServerPin = server.pin;
}

// Fills whichever table it is given, so a caller can also list the registered screens from a table
// of its own.
void registerScreenRoutes(ScreenRoutes& routes) {
    registerDialogRoutes(routes);
    registerShellRoutes(routes);
    registerContestRoutes(routes);
    registerCollectionRoutes(routes);
    registerSocialRoutes(routes);
}

void wireApplication() {
    registerScreenRoutes(Global::routes);
    Setting::setPlatform(
        {&CredentialStorage::getToken, &CredentialStorage::setToken, &PlatformHelper::getBundleVersion});
}
