/*
 * Tests the logo lookup, the index stepping, the node tree and the handling of profile picture
 * replies. The reply tests build responses by hand and pass them straight to onProfilePicture, so
 * no request is sent and the results can be checked on the next line. They share a fixture that
 * puts an avatar on the running scene and points the writable folder at a temporary one.
 */
#include "ui/avatar.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/global.hpp"
#include "engine/scene.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/services/http_client.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "engine/ui/clipping_node.hpp"
#include "engine/widgets/sprite.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

// The active sport is global and some tests change it, so it is reset both before and after each
// test.
class AvatarTest : public engine::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Global::reset();
    }
    void TearDown() override {
        Global::reset();
        WidgetTest::TearDown();
    }
};

TEST_F(AvatarTest, LogosFollowTheIndexAndTheActiveSport) {
    EXPECT_EQ(Avatar::getAvatar(1), "nba_logos/atl.png");
    EXPECT_EQ(Avatar::getAvatar(14), "nba_logos/lal.png");
    EXPECT_EQ(Avatar::getAvatar(30), "nba_logos/was.png");

    Global::activeSport = Sport::MLB;
    EXPECT_EQ(Avatar::getAvatar(2), "mlb_logos/bkn.png");

    // Goes through all 90 pictures, 3 sports by 30 indexes, so a logo missing from the assets
    // fails here and is named.
    for (Sport sport : {Sport::NBA, Sport::MLB, Sport::NFL}) {
        Global::activeSport = sport;
        for (int index = 1; index <= Avatar::kAvatarCount; ++index)
            EXPECT_TRUE(engine::FileUtils::instance().isFileExist(Avatar::getAvatar(index))) << Avatar::getAvatar(index);
    }
}

TEST_F(AvatarTest, NoAvatarAndIndexesOutsideTheTableGiveTheDefaultLogo) {
    // 0 hits the table's empty entry, and -1 and 31 are the nearest indexes outside it. INT32_MIN
    // would become a huge offset if it were cast before the range check.
    for (int index : {0, -1, 31, 1000, INT32_MIN})
        EXPECT_EQ(Avatar::getAvatar(index), "nba_logos/default_logo.png") << index;
    Global::activeSport = Sport::NFL;
    EXPECT_EQ(Avatar::getAvatar(31), "nfl_logos/default_logo.png");
}

TEST_F(AvatarTest, PrevAndNextWrapBetweenOneAndThirty) {
    struct Case {
        int i, prev, next;
    };
    // The first two cases are the wrapping ends. The last shows that 0 is not wrapped by prev,
    // which gives -1, while next leads back to 1.
    for (const Case& c : {Case{1, 30, 2}, Case{30, 29, 1}, Case{15, 14, 16}, Case{0, -1, 1}})
        EXPECT_EQ(std::pair(Avatar::prev(c.i), Avatar::next(c.i)), std::pair(c.prev, c.next)) << c.i;
}

TEST_F(AvatarTest, ProfilePictureIsAskedForOverHttpsAtItsShownSize) {
    // The id does not fit in 32 bits, so a narrowing on the way into the URL would show.
    EXPECT_EQ(Avatar::profilePictureUrl(10205550000123456ull),
              "https://graph.facebook.com/10205550000123456/picture?width=130&height=130&redirect=1");
}

TEST_F(AvatarTest, ProfilePictureSitsInsideTheRoundStencilOverTheFrame) {
    Avatar* avatar = Avatar::create();
    ASSERT_NE(avatar, nullptr);
    // Asserted first because the lines below index the children, in the order init adds them.
    ASSERT_EQ(avatar->getChildrenCount(), 2u);
    auto* frame = dynamic_cast<engine::Sprite*>(avatar->getChildren()[0]);
    auto* round = dynamic_cast<engine::ClippingNode*>(avatar->getChildren()[1]);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(frame->getPictureName(), "user_profileimage.png");
    auto* stencil = dynamic_cast<engine::Sprite*>(round->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getPictureName(), "user_profileimage_alphachannel.png");
    EXPECT_FLOAT_EQ(round->getAlphaThreshold(), 0);
    ASSERT_EQ(round->getChildrenCount(), 1u);
    // getPicture must return the very sprite inside the clipping node, or an arriving picture
    // would be set on something that is not shown.
    EXPECT_EQ(round->getChildren()[0], avatar->getPicture());
    EXPECT_FALSE(avatar->getPicture()->getTexture()) << "no picture until one arrives";
}

// A friend's avatar on the running scene, and the folder the pictures are saved to.
class ProfilePictureTest : public AvatarTest {
protected:
    // savedFile spells this number out in its file name, so the two must change together.
    static constexpr std::uint64_t kUser = 4242;

    void SetUp() override {
        AvatarTest::SetUp();
        // The path belongs to a shared instance, so the old value is kept for TearDown to put
        // back.
        savedWritable = engine::FileUtils::instance().writablePath();
        engine::FileUtils::instance().setWritablePath(folder.path());
        avatar = Avatar::create();
        ASSERT_NE(avatar, nullptr);
        // Gives the avatar the name that setFacebookIcon would give it, without sending a request.
        avatar->setName(Avatar::profilePictureUrl(kUser));
        engine.runScene()->addChild(avatar);
        engine.stepFrames(1);
        // A real picture from the assets serves as the reply body, so it passes the signature
        // check and can also be loaded as a texture.
        png = *engine::FileUtils::instance().readFile("user_profileimage_alphachannel.png");
    }
    void TearDown() override {
        engine::FileUtils::instance().setWritablePath(savedWritable);
        AvatarTest::TearDown();
    }

    static engine::HttpResponse reply(bool succeeded, long status, engine::Bytes body) {
        engine::HttpResponse response;
        response.succeeded = succeeded;
        response.statusCode = status;
        response.body = std::move(body);
        return response;
    }
    // Ends in .jpg although the body is a PNG, because the handler uses one extension for both.
    std::filesystem::path savedFile() const { return folder / "4242.jpg"; }

    engine::testing::TempDir folder;
    std::string savedWritable;
    Avatar* avatar = nullptr;
    engine::Bytes png;
};

TEST_F(ProfilePictureTest, AGoodPictureIsSavedAndShownAtItsSize) {
    Avatar::onProfilePicture(kUser, reply(true, 200, png));
    // The bytes must reach the disk unchanged; the handler does not convert the picture.
    EXPECT_EQ(engine::FileUtils::readFileAtPath(savedFile()), png);
    ASSERT_TRUE(avatar->getPicture()->getTexture());
    EXPECT_EQ(avatar->getPicture()->getPictureName(), savedFile().string());
    EXPECT_EQ(avatar->getPicture()->getContentSize(), engine::Size(130, 130));
}

TEST_F(ProfilePictureTest, BadRepliesAreLoggedAndNothingIsSavedOrShown) {
    // Ten bytes, neither empty nor too large, so only the signature check can refuse them.
    engine::Bytes gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    engine::Bytes oversized = png;
    // One byte over the limit, 1048577 in all. The PNG signature at the front is kept, so only the
    // size can be the reason for refusal.
    oversized.resize(Avatar::kMaxProfilePictureBytes + 1);
    struct Case {
        const char* what;
        engine::HttpResponse response;
        std::string log;
    };
    const std::string refused = "error Refused Facebook profile pic of ";
    // The 404 and 204 replies carry a good picture, which shows that the status alone turns them
    // away.
    const Case cases[] = {
        {"transfer failed", reply(false, 0, {}), "error Unable to get Facebook profile pic!\n"},
        {"not found", reply(false, 404, png), "error Unable to get Facebook profile pic!\n"},
        {"no content", reply(true, 204, png), "error Unable to get Facebook profile pic!\n"},
        {"empty", reply(true, 200, {}), "error No data returned for Facebook profile pic!\n"},
        {"not a picture", reply(true, 200, gif), refused + "10 bytes"},
        {"oversized", reply(true, 200, oversized), refused + std::to_string(oversized.size()) + " bytes"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the text compared holds only that case's log.
        LogCapture log;
        Avatar::onProfilePicture(kUser, c.response);
        // Only the beginning is compared, because the refusal goes on after the byte count with
        // wording the cases leave out.
        EXPECT_EQ(log.text().substr(0, c.log.size()), c.log) << c.what;
        EXPECT_FALSE(std::filesystem::exists(savedFile())) << c.what;
        EXPECT_FALSE(avatar->getPicture()->getTexture()) << c.what;
    }
}

TEST_F(ProfilePictureTest, AnUnwritableFolderIsLogged) {
    // An ordinary file takes the folder's place, so no file can be created beneath it. This needs
    // no change of permissions.
    const std::filesystem::path blocker = folder / "file";
    ASSERT_TRUE(engine::FileUtils::writeFile(blocker, std::string("x")));
    engine::FileUtils::instance().setWritablePath(blocker);
    LogCapture log;
    Avatar::onProfilePicture(kUser, reply(true, 200, png));
    EXPECT_EQ(log.text(), "error Unable to open file at " + (blocker / "4242.jpg").string() + "\n");
    EXPECT_FALSE(avatar->getPicture()->getTexture());
}

TEST_F(ProfilePictureTest, APictureForNoAvatarOnScreenIsOnlySaved) {
    // No node is named after user 7, so the picture is saved and the avatar of the other user must
    // stay empty.
    Avatar::onProfilePicture(7, reply(true, 200, png));
    EXPECT_TRUE(std::filesystem::exists(folder / "7.jpg"));
    EXPECT_FALSE(avatar->getPicture()->getTexture());

    // Second half: the avatar that was waiting is taken off the scene, so the search by name finds
    // nothing. The avatar pointer is not used after this.
    avatar->removeFromParent();
    engine.stepFrames(1);
    Avatar::onProfilePicture(kUser, reply(true, 200, png));
    EXPECT_TRUE(std::filesystem::exists(savedFile())) << "the avatar left the screen before the reply";
}

TEST_F(ProfilePictureTest, AJpegSignatureWithoutAPictureIsSavedButNotShown) {
    // Eight bytes that pass the three-byte JPEG check but hold no image. The file exists
    // afterwards because saving comes before loading.
    Avatar::onProfilePicture(kUser, reply(true, 200, {0xff, 0xd8, 0xff, 0xe0, 0, 0, 0, 0}));
    EXPECT_TRUE(std::filesystem::exists(savedFile()));
    EXPECT_FALSE(avatar->getPicture()->getTexture());
}

}  // namespace
