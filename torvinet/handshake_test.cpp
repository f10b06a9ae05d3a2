/*
 * Plays both sides of the key exchange in one process, handing packets over directly instead of
 * through a socket, and also checks pins and key files. seal_key_reply keys a client conn_info and
 * fills a reply; open_key_reply applies that reply to a server conn_info, after which keys, IVs
 * and ciphertexts can be compared. Tests that damage single fields take a good reply apart with
 * reply_fields, spoil one field and write it back.
 */
#include "torvinet/handshake.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "torvinet/frame.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/tools/shared_keys.hpp"
#include "torvinet/tools/test_support.hpp"

namespace torvinet {
namespace {

using bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

// der is computed from public_key, so public_key has to stay declared before it: members are
// initialised in the order of their declaration.
struct keys_under_test {
    keys_under_test()
        : public_key(read_pem_key(true, tools::shared_keys().public_path())),
          private_key(read_pem_key(false, tools::shared_keys().private_path())),
          der(der_public_key(public_key.get())) {}
    pkey_ptr public_key;
    pkey_ptr private_key;
    bytes der;
};

struct reply_fields {
    bytes sealed, envelope_iv, encrypted_key, session_iv;

    // Works on a copy, because reading moves the packet's read position; the caller's reply can
    // still be opened afterwards.
    static reply_fields read(packet reply) {
        reply_fields f;
        for (bytes* field : f.all()) reply.srlz(false, *field);
        return f;
    }
    packet write() {
        packet p;
        p.id = id_cipher;
        for (bytes* field : all()) p.srlz(true, *field);
        return p;
    }
    // Sets the wire order of the fields for read and write alike, and has to match the order in
    // open_key_reply. The pointers refer into this object.
    std::vector<bytes*> all() { return {&sealed, &envelope_iv, &encrypted_key, &session_iv}; }
};

TEST(KeyOffer, AcceptsOnlyThePinnedKey) {
    keys_under_test keys;
    packet offer = key_offer(keys.der);
    EXPECT_TRUE(accept_key_offer(offer, tools::shared_keys().pin()));

    key_pin other = tools::shared_keys().pin();
    // A single flipped bit has to be enough for a mismatch.
    other[0] ^= 1;
    const struct {
        const char* name;
        packet offer;
        key_pin pin;
        const char* logged;
    } refused[] = {
        {"wrong pin", key_offer(keys.der), other, "does not match the pin (offered "},
        {"empty key", key_offer({}), tools::shared_keys().pin(), "Server offered no key"},
        {"no payload at all", packet{}, tools::shared_keys().pin(), "Server offered no key"},
        {"unparsable key with its own pin", key_offer({0x30, 0x03, 0x01, 0x02, 0x03}),
         pin_of(bytes{0x30, 0x03, 0x01, 0x02, 0x03}), "Unable to parse the server key"},
    };
    // Copied by value, because the table is const while accept_key_offer takes a packet it can
    // modify as it reads.
    for (auto c : refused) {
        SCOPED_TRACE(c.name);
        tools::log_capture log;
        EXPECT_FALSE(accept_key_offer(c.offer, c.pin));
        EXPECT_THAT(log.lines, HasSubstr(c.logged));
    }

    packet truncated = key_offer(keys.der);
    // The key's length prefix now promises one byte more than is there.
    truncated.bytes.pop_back();
    EXPECT_FALSE(accept_key_offer(truncated, tools::shared_keys().pin()));
}

TEST(KeyReply, LayoutAndBothSidesAgreeOnEveryDirection) {
    keys_under_test keys;
    conn_info client{{}}, server{{}};
    packet reply;
    ASSERT_TRUE(seal_key_reply(client, keys.public_key.get(), reply));
    EXPECT_EQ(reply.id, id_cipher);

    const reply_fields fields = reply_fields::read(reply);
    EXPECT_EQ(fields.sealed.size(), 256u);  // the RSA-2048 key's size
    EXPECT_EQ(fields.envelope_iv.size(), 16u);
    EXPECT_EQ(fields.encrypted_key.size(), 16u);
    EXPECT_EQ(fields.session_iv, client.iv);
    EXPECT_NE(fields.encrypted_key, client.key);
    // The sealed key takes 3 + 256 bytes, and three 16-byte fields follow with one length byte
    // each: 310 in all.
    EXPECT_EQ(reply.bytes.size(), 3u + 256u + 3u * 17u);
    EXPECT_EQ(bytes(reply.bytes.begin(), reply.bytes.begin() + 3), (bytes{0xFC, 0x01, 0x00}));

    ASSERT_TRUE(open_key_reply(server, reply, keys.private_key.get()));
    EXPECT_EQ(server.key, client.key);
    EXPECT_EQ(server.iv, client.iv);

    // Both directions start from the same key and IV.
    const bytes plain{1, 2, 3, 4, 5, 6, 7, 8};
    bytes from_client, from_server, decrypted;
    ASSERT_TRUE(cipher(client.ctx_enc.get(), plain, from_client));
    ASSERT_TRUE(cipher(server.ctx_enc.get(), plain, from_server));
    // Equal ciphertexts also need both contexts to be unused since they were keyed; an earlier
    // cipher call on one side would shift its key stream.
    EXPECT_EQ(from_client, from_server);
    ASSERT_TRUE(cipher(server.ctx_dec.get(), from_client, decrypted));
    EXPECT_EQ(decrypted, plain);
}

TEST(KeyReply, SessionKeysAreFreshEachTime) {
    keys_under_test keys;
    conn_info first{{}}, second{{}};
    packet a, b;
    ASSERT_TRUE(seal_key_reply(first, keys.public_key.get(), a));
    ASSERT_TRUE(seal_key_reply(second, keys.public_key.get(), b));
    // Both replies are sealed to the same server key, so the differences come from the random
    // bytes drawn in each call.
    EXPECT_NE(first.key, second.key);
    EXPECT_NE(first.iv, second.iv);
    EXPECT_NE(reply_fields::read(a).envelope_iv, reply_fields::read(b).envelope_iv);
}

// In the table's cases write() gives the spoiled field a matching length, so the reply still reads
// as four fields and is refused for that field's size.
TEST(KeyReply, ServerRefusesMalformedReplies) {
    keys_under_test keys;
    conn_info client{{}};
    packet reply;
    ASSERT_TRUE(seal_key_reply(client, keys.public_key.get(), reply));
    const reply_fields good = reply_fields::read(reply);

    const struct {
        const char* name;
        std::function<void(reply_fields&)> spoil;
    } cases[] = {
        {"envelope IV of 15 bytes", [](reply_fields& f) { f.envelope_iv.pop_back(); }},
        {"encrypted session key of 17 bytes", [](reply_fields& f) { f.encrypted_key.push_back(0); }},
        {"session IV missing", [](reply_fields& f) { f.session_iv.clear(); }},
        {"sealed key missing", [](reply_fields& f) { f.sealed.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply_fields spoiled = good;
        c.spoil(spoiled);
        conn_info server{{}};
        packet sent = spoiled.write();
        EXPECT_FALSE(open_key_reply(server, sent, keys.private_key.get()));
    }

    packet truncated = reply;
    // The session IV comes last and takes 17 bytes, so cutting 5 leaves a length of 16 with only
    // 11 bytes behind it.
    truncated.bytes.resize(truncated.bytes.size() - 5);
    conn_info server{{}};
    EXPECT_FALSE(open_key_reply(server, truncated, keys.private_key.get()));
}

// However the sealed key fails to open, the server goes on exactly as for a key that opens to
// something the client does not hold: the reply is taken and both sides hold different keys.
TEST(KeyReply, ASealedKeyThatDoesNotOpenGoesOnUnderAnotherKey) {
    keys_under_test keys;
    const struct {
        const char* name;
        std::function<void(reply_fields&)> spoil;
    } cases[] = {
        {"sealed key altered", [](reply_fields& f) { f.sealed[10] ^= 0xFF; }},
        {"sealed key cut short", [](reply_fields& f) { f.sealed.resize(128); }},
        {"sealed key of random bytes", [](reply_fields& f) { f.sealed = tools::pattern(f.sealed.size()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn_info client{{}};
        packet reply;
        ASSERT_TRUE(seal_key_reply(client, keys.public_key.get(), reply));
        reply_fields spoiled = reply_fields::read(reply);
        c.spoil(spoiled);
        conn_info server{{}};
        packet sent = spoiled.write();
        ASSERT_TRUE(open_key_reply(server, sent, keys.private_key.get()));
        // The server ends up with a full-sized key that differs from the client's, while the IV
        // agrees because it travels outside the envelope.
        EXPECT_EQ(server.key.size(), cipher_key_size);
        EXPECT_NE(server.key, client.key);
        EXPECT_EQ(server.iv, client.iv);
    }
}

TEST(KeyPin, HexRoundTripAndRefusals) {
    const key_pin pin = pin_of(bytes{'a', 'b', 'c'});
    // The well-known SHA-256 test value for "abc", which ties pin_of to a plain SHA-256 of the
    // bytes.
    EXPECT_EQ(to_hex(pin), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(parse_pin(to_hex(pin)), pin);
    EXPECT_EQ(parse_pin("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"), pin);
    EXPECT_FALSE(parse_pin(""));
    // First 63 digits, then 64 of which two are not hex, so that length and alphabet are tested
    // separately.
    EXPECT_FALSE(parse_pin(to_hex(pin).substr(1)));
    EXPECT_FALSE(parse_pin("zz" + to_hex(pin).substr(2)));
}

TEST(Keys, LoadingRefusesMissingEmptyAndWrongFiles) {
    // Loading both good files first shows that the refusals below are due to the path or the kind
    // of key asked for.
    EXPECT_TRUE(read_pem_key(true, tools::shared_keys().public_path()));
    EXPECT_TRUE(read_pem_key(false, tools::shared_keys().private_path()));
    const struct {
        bool is_public;
        std::string path;
    } cases[] = {
        {true, ""},
        {true, "/nonexistent/key.pem"},
        {false, tools::shared_keys().public_path()},  // a public key is no private key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            read_pem_key(c.is_public, c.path);
            // Reached only when nothing was thrown. An exception of an unrelated type passes the
            // catch below and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to load key " + c.path);
        }
    }
}

}  // namespace
}  // namespace torvinet
