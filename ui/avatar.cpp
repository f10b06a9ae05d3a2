/*
 * Maps avatar indexes to logo files and shows a downloaded profile picture in a round frame. init
 * builds the nodes with an empty picture sprite, setFacebookIcon names the node after the request
 * URL and sends the request, and onProfilePicture checks, saves and shows the reply. The reply
 * carries the user id and no node pointer, so the node's name is what links the two and must stay
 * unchanged while a request is under way.
 */
#include "ui/avatar.hpp"

#include <algorithm>
#include <memory>

#include "client/global.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/services/http_client.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/ui/clipping_node.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/log.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"

// Entry 0 is a filler that lets an avatar index be used directly: 1 is atl.png and 30 is was.png.
// The file names are the same for each sport; only the folder differs.
const std::array<std::string, Avatar::kAvatarCount + 1> Avatar::kAvatarLogos{
    "",        "atl.png", "bkn.png", "bos.png", "cha.png", "chi.png", "cle.png", "dal.png",
    "den.png", "det.png", "gsw.png", "hou.png", "ind.png", "lac.png", "lal.png", "mem.png",
    "mia.png", "mil.png", "min.png", "nop.png", "nyk.png", "okc.png", "orl.png", "phi.png",
    "phx.png", "por.png", "sas.png", "sac.png", "tor.png", "uta.png", "was.png"};

namespace {

constexpr long kHttpOk = 200;

// The size is compared first, so std::equal never reads past the end of a body shorter than the
// signature.
bool startsWith(const engine::Bytes& data, std::initializer_list<std::uint8_t> signature) {
    return data.size() >= signature.size() && std::equal(signature.begin(), signature.end(), data.begin());
}

// Only a picture the texture loader is meant to read goes to disk.
bool isPngOrJpeg(const engine::Bytes& data) {
    return startsWith(data, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) || startsWith(data, {0xff, 0xd8, 0xff});
}

}  // namespace

std::string Avatar::getAvatar(int index) {
    // Also protects the cast below, which would turn a negative index into a huge one.
    if (index < 1 || index > kAvatarCount) return Tex::getDefaultLogo(Global::activeSport);
    return lookup(kSportNames, Global::activeSport, kSportNames.at(Sport::NBA)) + "_logos/" +
           kAvatarLogos[static_cast<std::size_t>(index)];
}

int Avatar::prev(int i) {
    // Expects 1 to 30. Only 1 wraps, so 0 gives -1, which getAvatar answers with the default logo.
    return i == 1 ? kAvatarCount : i - 1;
}

int Avatar::next(int i) {
    return i < kAvatarCount ? i + 1 : 1;
}

Avatar* Avatar::create() {
    return engine::make<Avatar>();
}

bool Avatar::init() {
    if (!Node::init()) return false;
    engine::Sprite* frame = engine::Sprite::create("user_profileimage.png");
    engine::Sprite* stencil = engine::Sprite::create("user_profileimage_alphachannel.png");
    picture = engine::Sprite::create();
    if (!frame || !stencil || !picture) return false;
    engine::ClippingNode* round = engine::ClippingNode::create(stencil);
    if (!round) return false;
    round->setAlphaThreshold(0);
    round->addChild(picture);
    // The frame goes in first and the clipped picture second, which puts the picture over the
    // frame.
    addChild(frame);
    addChild(round);
    return true;
}

std::string Avatar::profilePictureUrl(std::uint64_t userId) {
    // The size in the query repeats kProfilePictureSize by hand. The text doubles as the node's
    // name, so one id must always give the same string.
    return "https://graph.facebook.com/" + vtos(userId) + "/picture?width=130&height=130&redirect=1";
}

void Avatar::setFacebookIcon(std::uint64_t userId) {
    const std::string url = profilePictureUrl(userId);
    setName(url);
    auto request = std::make_shared<engine::HttpRequest>();
    request->type = engine::HttpRequest::Type::Get;
    request->url = url;
    request->maxBodyBytes = kMaxProfilePictureBytes;
    // Captures the id and not this, because the node may be destroyed before the reply comes.
    request->callback = [userId](engine::HttpClient&, const engine::HttpResponse& response) {
        onProfilePicture(userId, response);
    };
    engine::HttpClient::instance().send(request);
}

void Avatar::onProfilePicture(std::uint64_t userId, const engine::HttpResponse& response) {
    // Any status but 200 is a failure, even a 204 that came with a body.
    if (!response.succeeded || response.statusCode != kHttpOk) {
        gameLog().error("Unable to get Facebook profile pic!");
        return;
    }
    if (response.body.empty()) {
        gameLog().error("No data returned for Facebook profile pic!");
        return;
    }
    if (response.body.size() > kMaxProfilePictureBytes || !isPngOrJpeg(response.body)) {
        gameLog().error("Refused Facebook profile pic of {} bytes that is no PNG or JPEG picture or too large",
                        response.body.size());
        return;
    }
    // The name ends in .jpg for a PNG too, so each user has a single file that the next fetch
    // overwrites.
    const std::string path = engine::FileUtils::instance().writablePath() + vtos(userId) + ".jpg";
    if (!engine::FileUtils::writeFile(path, response.body)) {
        gameLog().error("Unable to open file at {}", path);
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* avatar = scene ? dynamic_cast<Avatar*>(scene->findByName(profilePictureUrl(userId))) : nullptr;
    // The picture stays saved even when there is no avatar left to show it.
    if (!avatar) return;
    // A picture fetched again replaces the one cached under the same file.
    engine::TextureCache::instance().removeTextureForKey(path);
    // The signature check looks only at the first bytes, so a broken picture can get this far; the
    // sprite's size is then left alone.
    if (!avatar->picture->setTexture(path)) return;
    avatar->picture->setContentSize({kProfilePictureSize, kProfilePictureSize});
}
