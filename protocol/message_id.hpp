/*
 * Keeps the message names and numbers in one list that is expanded wherever they are needed. The
 * list macro takes the name of another macro and applies it to each row's name and value: the enum
 * here makes enumerators that way, and the lookup behind getMessageIDStr fills its table from the
 * same rows. Adding an id therefore takes one new row. Two rows must not share a number: the enum
 * would accept it, but in the lookup the later row's name would replace the earlier one.
 */
#pragma once

#include <cstdint>
#include <string>

// The one-byte message ids: 0 to 6 are the transport's own, 7 and above the game's.
// Gaps (64, 65, 78 and everything above 102) have no name.
#define VANTRY_MESSAGE_IDS(X)                     \
    X(ID_UNKNOWN, 0)                              \
    X(ID_VERSION, 1)                              \
    X(ID_CIPHER, 2)                               \
    X(ID_CONNECTION, 3)                           \
    X(ID_DISCONNECTION, 4)                        \
    X(ID_HEARTBEAT, 5)                            \
    X(ID_TIMEOUT, 6)                              \
    X(ID_PROTOCOL_VERSION, 7)                     \
    X(ID_STATUS, 8)                               \
    X(ID_LOGIN, 9)                                \
    X(ID_LOGIN_GAME_CENTER, 10)                   \
    X(ID_LOGIN_GOOGLE, 11)                        \
    X(ID_LOGIN_FACEBOOK, 12)                      \
    X(ID_CREATE_ACCOUNT, 13)                      \
    X(ID_CREATE_ACCOUNT_GAME_CENTER, 14)          \
    X(ID_CREATE_ACCOUNT_GOOGLE, 15)               \
    X(ID_CREATE_ACCOUNT_FACEBOOK, 16)             \
    X(ID_LINK_ACCOUNT, 17)                        \
    X(ID_LINK_ACCOUNT_GAME_CENTER, 18)            \
    X(ID_LINK_ACCOUNT_GOOGLE, 19)                 \
    X(ID_LINK_ACCOUNT_FACEBOOK, 20)               \
    X(ID_LINKED_ACCOUNTS, 21)                     \
    X(ID_LOGIN_BACKDOOR, 22)                      \
    X(ID_AVAILABLE_EVENTS, 23)                    \
    X(ID_PRESELECT, 24)                           \
    X(ID_MATCHMAKE, 25)                           \
    X(ID_MATCHMAKE_LEAVE, 26)                     \
    X(ID_MATCHMAKE_INVITE, 27)                    \
    X(ID_GAME_START, 28)                          \
    X(ID_GAME_OVER, 29)                           \
    X(ID_ENERGY_CHANGE, 30)                       \
    X(ID_LOT_CHANGES, 31)                         \
    X(ID_POWERUP_CHANGES, 32)                     \
    X(ID_LOT_TIME_REMAINING, 33)                  \
    X(ID_BID, 34)                                 \
    X(ID_PLAY_POWERUP, 35)                        \
    X(ID_HOME_SUMMARY_DETAILS, 36)                \
    X(ID_LINEUPS, 37)                             \
    X(ID_INPROGRESS, 38)                          \
    X(ID_RESULTS, 39)                             \
    X(ID_GAME_SUMMARY, 40)                        \
    X(ID_LEADERBOARD, 41)                         \
    X(ID_TEAM_LEADERBOARD, 42)                    \
    X(ID_LINE_ENTRIES, 43)                        \
    X(ID_HOME, 44)                                \
    X(ID_GIVEAWAY_STATE, 45)                      \
    X(ID_GIVEAWAY_CLAIM, 46)                      \
    X(ID_TEAM_SEARCH, 47)                         \
    X(ID_TEAM_CREATE, 48)                         \
    X(ID_FACEBOOK_FRIENDS_INFO, 49)               \
    X(ID_TEAM_CHANGE, 50)                         \
    X(ID_TEAM_DETAILS, 51)                        \
    X(ID_NOTIFICATION, 52)                        \
    X(ID_CARD_PACKS, 53)                          \
    X(ID_DECK, 54)                                \
    X(ID_BUY_CARD_PACK, 55)                       \
    X(ID_BUY_RESOURCE, 56)                        \
    X(ID_SELL_CARDS, 57)                          \
    X(ID_MERGE_CARDS, 58)                         \
    X(ID_LOT_PERFORMANCES, 59)                    \
    X(ID_CARD_LEVEL_UP, 60)                       \
    X(ID_CHAT_MSG, 61)                            \
    X(ID_USER_INFO, 62)                           \
    X(ID_NUM_CARDS, 63)                           \
    X(ID_TRAINING_SLOTS, 66)                      \
    X(ID_TRAIN_CARD, 67)                          \
    X(ID_COLLECT_TRAIN_CARD, 68)                  \
    X(ID_ASSIST_TRAINING_ASK, 69)                 \
    X(ID_ASSIST_TRAINING_GIVE, 70)                \
    X(ID_ASSIST_TRAINING_OUTSTANDING, 71)         \
    X(ID_GAME_BET, 72)                            \
    X(ID_USER_DETAILS, 73)                        \
    X(ID_AD_REWARD, 74)                           \
    X(ID_UNLOCK_TRAINING_SLOT, 75)                \
    X(ID_UPDATE_USER_AVATAR, 76)                  \
    X(ID_UPDATE_USERNAME, 77)                     \
    X(ID_ADMIN, 79)                               \
    X(ID_REMOVE_COOLDOWN, 80)                     \
    X(ID_USER_REPORT, 81)                         \
    X(ID_AVAILABLE_TOURNAMENT, 82)                \
    X(ID_TOURNAMENT_PRIZES, 83)                   \
    X(ID_USER_TOURNAMENT_PRIZES, 84)              \
    X(ID_TOURNAMENT_LEADERBOARD, 85)              \
    X(ID_TOURNAMENT_LINE_ENTRIES, 86)             \
    X(ID_CARDPACK_OFFERS, 87)                     \
    X(ID_CARDPACK_OFFER_CLAIM, 88)                \
    X(ID_COLLECT_TOURNAMENT_PRIZE, 89)            \
    X(ID_LAST_COMPLETED_TOURNAMENT, 90)           \
    X(ID_POSSIBLE_EVENT_TROPHIES_DEPRECATED, 91)  \
    X(ID_CATALOG, 92)                             \
    X(ID_EVENT_MATCHUPS, 93)                      \
    X(ID_OFFLINE_GAME, 94)                        \
    X(ID_SAVE_OFFLINE_GAME, 95)                   \
    X(ID_KICK_TEAMMATE, 96)                       \
    X(ID_USER_EVENT_GAMES, 97)                    \
    X(ID_POST_GAME_BONUS, 98)                     \
    X(ID_FREE_COINS_CLAIM, 99)                    \
    X(ID_UNLOCK_CARD_PACK_SLOT, 100)              \
    X(ID_COLLECT_CARD_PACK_SLOT, 101)             \
    X(ID_OPEN_CARD_PACK_SLOT_NOW, 102)

// Unscoped so that an id converts straight into a packet's id byte.
enum MessageID : std::uint8_t {
// Turns one row into one enumerator: X(ID_BID, 34) becomes ID_BID = 34 and a comma, which an enum
// also permits after its last entry. Values are written out rather than counted on from the row
// before, so the gap after ID_NUM_CARDS at 63 is kept and ID_TRAINING_SLOTS is 66, and moving a
// row does not change its id. A repeated name does not compile, nor does a value above 255,
// because the underlying type is one byte.
#define VANTRY_MESSAGE_ID_ENUMERATOR(name, value) name = value,
    // The helper macro is undefined straight after this expansion, so its name does not leak into
    // files that include this one. The list macro has to stay defined, because the name table
    // expands it again with a helper of its own. The list is a single logical line held together
    // by backslashes: a row added after ID_OPEN_CARD_PACK_SLOT_NOW needs a backslash put at the
    // end of that row first, or it falls outside the macro.
    VANTRY_MESSAGE_IDS(VANTRY_MESSAGE_ID_ENUMERATOR)
#undef VANTRY_MESSAGE_ID_ENUMERATOR
};

// The id's name for the log; "ID_UNKNOWN" for an id without one.
std::string getMessageIDStr(std::uint8_t id);
