#pragma once

#include "effects/Emitter.h"
#include "effects/ParticleEffect.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Effects {

class EffectList;
class RunningEffects;

// The program's emitter templates and effect templates, read from particles and effects files.
class ParticleLibrary {
public:
    ParticleLibrary() = default;
    ~ParticleLibrary();
    ParticleLibrary(const ParticleLibrary&) = delete;
    ParticleLibrary& operator=(const ParticleLibrary&) = delete;

    // Both log what they load; a file that cannot be read is logged and adds nothing.
    bool LoadParticles(const std::string& path);
    bool LoadEffects(const std::string& path);
    // The same from a file's bytes; `name` stands for the file in the log.
    bool LoadParticlesText(const std::string& text, const std::string& name);
    bool LoadEffectsText(const std::string& text, const std::string& name);

    std::shared_ptr<const EmitterTemplate> FindEmitter(const std::string& name) const;
    const EffectTemplate* FindEffect(const std::string& name) const;
    const std::map<std::string, EffectTemplate>& Effects() const { return effects_; }
    const std::map<std::string, std::shared_ptr<const EmitterTemplate>>& Emitters() const {
        return emitters_;
    }

    // A running copy of the named effect, reset (an effect without emitters for an unknown
    // name), owned by `owner` and advanced by `running` when given.
    ParticleEffect* Create(const std::string& name, EffectList& owner, RunningEffects* running) const;

private:
    void ReadParticles(const pugi::xml_node& root);
    void ReadEffects(const pugi::xml_node& root);
    std::shared_ptr<Render::Texture> LoadSprite(const std::string& path);

    std::map<std::string, std::shared_ptr<const EmitterTemplate>> emitters_;
    std::map<std::string, EffectTemplate> effects_;
    std::map<std::string, std::shared_ptr<Render::Texture>> sprites_; // by path, loaded once
};

} // namespace Effects
