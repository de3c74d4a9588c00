// The particle effect manager as the engine core uses it.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class IParticleEffect
{
public:
    virtual ~IParticleEffect() = default;
    virtual int GetEmitterCount() const = 0;
    // The texture of emitter index; empty out of range.
    virtual std::string GetEmitterFileName(int index) const = 0;
};

class IEffectManager
{
public:
    virtual ~IEffectManager() = default;
    // The effect cached under the name without its extension (ASCII case
    // ignored), else a new entry, read from its compiled file (or, without
    // one, its editor form) when load is set. Only an empty name or a bare
    // extension gives no entry; an entry that nothing filled has no emitters.
    virtual std::shared_ptr<IParticleEffect> LoadEffect(const std::string& fileName, bool load) = 0;
};

// The process-wide effect manager; empty until the particle subsystem makes it.
inline std::shared_ptr<IEffectManager>& EffectManagerInstance()
{
    static std::shared_ptr<IEffectManager> instance;
    return instance;
}

} // namespace Kelvo
