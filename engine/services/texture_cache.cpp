/*
 * Keeps decoded pictures under their resolved path or a caller's key and drops the least recently
 * used when their bytes pass a limit. The map, the recency list and the byte total describe the
 * same set of textures and must change together, which is why additions go through insert() and
 * single removals through erase(). Lookups move an entry to the front of the list.
 */
#include "engine/services/texture_cache.hpp"

#include <spdlog/spdlog.h>

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    // Names that resolve to no file stand for themselves.
    std::string path = FileUtils::instance().fullPathForFilename(name);
    return path.empty() ? name : path;
}

TexturePtr TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    // Looked up by path, so different names for one file share a texture.
    if (auto it = textures_.find(path); it != textures_.end()) {
        touch(it->second);
        return it->second.texture;
    }
    auto bytes = FileUtils::readFileAtPath(path);
    auto image = bytes ? Image::decode(*bytes) : std::nullopt;
    if (!image) {
        spdlog::error("Unable to load the picture {}", path);
        return nullptr;
    }
    return insert(path, std::make_shared<Texture>(name, path, std::move(*image)));
}

TexturePtr TextureCache::addImage(const std::string& key, Image image) {
    if (image.empty()) return nullptr;
    return insert(key, std::make_shared<Texture>(key, key, std::move(image)));
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    // A texture added under a caller's key may have a name that also resolves to a file, so the
    // plain name is tried too.
    if (it == textures_.end()) it = textures_.find(name);
    if (it == textures_.end()) return nullptr;
    touch(it->second);
    return it->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(keyFor(name));
    if (it == textures_.end()) it = textures_.find(name);
    if (it != textures_.end()) erase(it);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    recentFirst_.clear();
    memoryBytes_ = 0;
}

void TextureCache::setMemoryLimitMB(std::size_t megabytes) {
    // Megabytes to bytes: 64 becomes 67108864.
    limitBytes_ = megabytes << 20;
    trimToLimit({});
}

TexturePtr TextureCache::insert(const std::string& key, TexturePtr texture) {
    // Erasing the old entry first keeps its bytes and list node from being counted twice.
    if (auto it = textures_.find(key); it != textures_.end()) erase(it);
    recentFirst_.push_front(key);
    textures_[key] = Entry{texture, recentFirst_.begin()};
    memoryBytes_ += texture->memoryBytes();
    trimToLimit(key);
    return texture;
}

// splice relinks the node without copying it, so the iterator stored in the entry stays valid.
void TextureCache::touch(const Entry& entry) const { recentFirst_.splice(recentFirst_.begin(), recentFirst_, entry.recent); }

void TextureCache::erase(std::map<std::string, Entry>::iterator it) {
    memoryBytes_ -= it->second.texture->memoryBytes();
    recentFirst_.erase(it->second.recent);
    textures_.erase(it);
}

void TextureCache::trimToLimit(const std::string& keep) {
    // Walks from the least recently used end to the front. The total can stay above the limit when
    // the remaining textures are in use.
    for (auto key = recentFirst_.end(); memoryBytes_ > limitBytes_ && key != recentFirst_.begin();) {
        --key;
        auto it = textures_.find(*key);
        // Held elsewhere: dropping it would free nothing.
        if (*key == keep || it->second.texture.use_count() > 1) continue;
        // Step off the node before erase() destroys it; the next --key then lands on the entry in
        // front of it.
        key = std::next(key);
        erase(it);
    }
}

}  // namespace engine
