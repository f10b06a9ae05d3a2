/*
 * Holds the fixed texts of the error screens and finds one by its title. Each text starts with a
 * block whose first line is the title, and withTitle relies on that.
 */
#include "shell/error_screen_tables.hpp"

#include <array>

namespace ErrorTexts {

namespace {

// These shared blocks are copied into the texts below, so they must stay defined above them:
// globals in one source file are initialised in the order they are written.
const std::vector<std::string> kCheckConnection = {"PLEASE CHECK DATA CONNECTION"};
const std::vector<std::string> kReachUs = {"YOU CAN REACH US AT", "@ZunderMobileGames via Twitter"};

}  // namespace

// The empty block has no lines and only widens the space above the contact lines.
const ErrorText kLostConnection = {
    {"LOST CONNECTION"}, {"UNABLE TO CONTACT OUR SERVERS"}, kCheckConnection, {}, kReachUs};

const ErrorText kNewVersionReady = {
    {"NEW VERSION READY"},
    {"WE HAVE SPECIAL UPDATES", "THAT REQUIRE YOU TO DOWNLOAD", "THE NEWEST VERSION"},
    {"GET THE UPDATE", "AND COME BACK TO PLAY!"}};

const ErrorText kConnectionFailed = {{"CONNECTION FAILED"},
                                     {"UNABLE TO CONTACT OUR SERVERS", "SERVERS MAY BE UNDER MAINTENANCE"},
                                     kCheckConnection,
                                     {},
                                     kReachUs};

const ErrorText kBadConnection = {
    {"OOPS, BAD CONNECTION"}, {"DATA CONNECTION", "INTERRUPTED"}, kCheckConnection, {}, kReachUs};

const ErrorText kClientVersionError = {{"CLIENT VERSION ERROR"},
                                       {"YOU HAVE CONNECTED", "TO A SERVER", "INCOMPATIBLE WITH YOUR CLIENT"},
                                       {},
                                       {"PLEASE CONTACT US AT", "@ZunderMobileGames via Twitter"}};

const ErrorText kGameCenterIssue = {
    {"GAME CENTER ISSUE"},
    {"GAME CENTER AUTHENTICATION", "IS REQUIRED TO PLAY"},
    {"PLEASE SIGN IN TO GAME CENTER", "FROM THE GAME CENTER APP", "THEN LOG IN AGAIN"}};

// The match is exact, including case. The result points at a global, so the caller must not delete
// it.
const ErrorText* withTitle(std::string_view title) {
    // A new text has to be listed here and the array size raised with it: a size larger than the
    // list would leave a null pointer that the loop dereferences.
    static const std::array<const ErrorText*, 6> kAll = {&kLostConnection,  &kNewVersionReady,
                                                         &kConnectionFailed, &kBadConnection,
                                                         &kClientVersionError, &kGameCenterIssue};
    for (const ErrorText* text : kAll)
        if (text->front().front() == title) return text;
    return nullptr;
}

}  // namespace ErrorTexts
