/*
 * Reads a particle file just to check its first line, then keeps the file's name and, once set, a
 * texture for others to query or dump. The rest of the file's contents is not kept.
 */
#include "engine/widgets/particle_system.hpp"

#include <string_view>

#include <spdlog/spdlog.h>

#include "engine/services/file_utils.hpp"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& particleFile) {
    return makeWith<ParticleSystem>([&](ParticleSystem& system) { return system.init() && system.load(particleFile); });
}

bool ParticleSystem::load(const std::string& particleFile) {
    const std::optional<Bytes> bytes = FileUtils::instance().readFile(particleFile);
    if (!bytes) {
        spdlog::error("Particle file {} not found", particleFile);
        return false;
    }
    const std::string_view header(kFileHeader);
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The header has to fill the whole first line: a file that ends right after it passes, but one
    // with a further digit or a carriage return there is refused. The size test comes first so
    // that the index stays within the text.
    if (!text.starts_with(header) || (text.size() > header.size() && text[header.size()] != '\n')) {
        spdlog::error("{} is not a particle file", particleFile);
        return false;
    }
    particleFile_ = particleFile;
    return true;
}

std::string ParticleSystem::getTypeName() const {
    return "ParticleSystem";
}

std::string ParticleSystem::getDumpDetail() const {
    const std::string texture = getTextureName();
    return texture.empty() ? particleFile_ : particleFile_ + " " + texture;
}

void ParticleSystem::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
}

std::string ParticleSystem::getTextureName() const {
    return texture_ ? texture_->name() : std::string();
}

}  // namespace engine
