/*
 * Pins the texts that getMessageIDStr and errorCodeName give for numeric values, with and without
 * a name. Spot checks cover chosen ids, then a count over a whole range catches a name lost or
 * gained between them.
 */
#include "protocol/message_id.hpp"

#include <gtest/gtest.h>

#include "protocol/error_code.hpp"

namespace {

TEST(MessageID, NamesByValue) {
    struct Case {
        unsigned id;
        const char* name;
    };
    for (const Case& c : {Case{0, "ID_UNKNOWN"}, Case{5, "ID_HEARTBEAT"}, Case{7, "ID_PROTOCOL_VERSION"}, Case{9, "ID_LOGIN"},
                          Case{63, "ID_NUM_CARDS"}, Case{64, "ID_UNKNOWN"}, Case{65, "ID_UNKNOWN"}, Case{66, "ID_TRAINING_SLOTS"},
                          Case{78, "ID_UNKNOWN"}, Case{91, "ID_POSSIBLE_EVENT_TROPHIES_DEPRECATED"},
                          Case{102, "ID_OPEN_CARD_PACK_SLOT_NOW"}, Case{103, "ID_UNKNOWN"}, Case{255, "ID_UNKNOWN"}}) {
        // The id is kept as unsigned and streamed as such, since a std::uint8_t would show up as a
        // character in a failure message.
        EXPECT_EQ(getMessageIDStr(static_cast<std::uint8_t>(c.id)), c.name) << c.id;
    }
}

TEST(MessageID, EveryGameIdBetweenSevenAndOneHundredTwoIsNamedExceptTheGaps) {
    int named = 0;
    for (unsigned id = 7; id <= 102; ++id)
        if (getMessageIDStr(static_cast<std::uint8_t>(id)) != "ID_UNKNOWN") ++named;
    // 7 to 102 inclusive makes 96 ids; 64, 65 and 78 are the unnamed ones, which leaves 93.
    EXPECT_EQ(named, 96 - 3);
    EXPECT_EQ(static_cast<int>(ID_CARDPACK_OFFER_CLAIM), 88);
}

TEST(ErrorCodeName, NamedAndUnnamedValues) {
    EXPECT_EQ(errorCodeName(ERR_SUCCESS), "ERR_SUCCESS");
    EXPECT_EQ(errorCodeName(ERR_DENIED), "ERR_DENIED");
    // A value without a name comes back as its decimal digits.
    EXPECT_EQ(errorCodeName(static_cast<ErrorCode>(9)), "9");
    EXPECT_EQ(errorCodeName(static_cast<ErrorCode>(255)), "255");
}

}  // namespace
