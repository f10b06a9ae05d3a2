#pragma once

#include <string>

#include "engine/node.hpp"
#include "engine/services/texture_cache.hpp"

namespace engine {

// A particle effect as this engine keeps it: a positioned node that records the particle file
// and the texture it was made from, and emits and draws nothing.
class ParticleSystem : public Node {
public:
    // The first line of every particle file.
    static constexpr const char* kFileHeader = "vantry-particles 1";

    // Null, with an error logged, when the file is missing or is not particle data.
    static ParticleSystem* create(const std::string& particleFile);

    std::string getTypeName() const override;
    // The particle file and the texture.
    std::string getDumpDetail() const override;

    const std::string& getParticleFile() const { return particleFile_; }
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }
    // As the game asked for it; empty without a texture.
    std::string getTextureName() const;

private:
    bool load(const std::string& particleFile);

    std::string particleFile_;
    TexturePtr texture_;
};

}  // namespace engine
