#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/services/image.hpp"

namespace engine {

// A picture ready for drawing. Shared: the cache holds one reference, every sprite using
// it another, so dropping it from the cache never pulls it from under a holder.
class Texture {
public:
    Texture(std::string name, std::string path, Image image)
        : name_(std::move(name)), path_(std::move(path)), image_(std::move(image)) {}

    const std::string& name() const { return name_; }  // as the game asked for it
    const std::string& path() const { return path_; }  // the file it came from, or its key
    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    const Image& image() const { return image_; }
    std::size_t memoryBytes() const { return image_.byteSize(); }

private:
    std::string name_;
    std::string path_;
    Image image_;
};

using TexturePtr = std::shared_ptr<Texture>;

// Textures by file. Names resolve through the file utilities, so the same name under other
// search paths is another texture. Over the memory limit, the least recently used textures
// that only the cache still holds are dropped. Main thread only.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture for a picture file, loaded on first use; null when the file is missing
    // or not a picture.
    TexturePtr addImage(const std::string& name);
    // A picture made in memory, under a key of the caller's choosing (replaces that key).
    TexturePtr addImage(const std::string& key, Image image);
    // Only what is already cached; loads nothing.
    TexturePtr getTextureForKey(const std::string& name) const;

    void removeTextureForKey(const std::string& name);
    // Drops the cache's references; textures still held elsewhere live on with their holders.
    void removeAllTextures();

    void setMemoryLimitMB(std::size_t megabytes);
    std::size_t memoryLimitMB() const { return limitBytes_ >> 20; }
    // Bytes of pixels in the textures the cache holds.
    std::size_t memoryBytes() const { return memoryBytes_; }
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        std::list<std::string>::iterator recent;
    };

    std::string keyFor(const std::string& name) const;
    TexturePtr insert(const std::string& key, TexturePtr texture);
    void touch(const Entry& entry) const;
    void erase(std::map<std::string, Entry>::iterator it);
    void trimToLimit(const std::string& keep);

    std::map<std::string, Entry> textures_;
    mutable std::list<std::string> recentFirst_;
    std::size_t memoryBytes_ = 0;
    std::size_t limitBytes_ = std::size_t{256} << 20;
};

}  // namespace engine
