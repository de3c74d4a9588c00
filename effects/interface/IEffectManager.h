// The particle effect manager as the engine core uses it.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class IParticleEffect
{
public:
    virtual ~IParticleEffect() = default;
    virtual int GetEmitterCount() = 0;
    // The file name that begins the emitter's definition.
    virtual std::string GetEmitterFileName(int index) = 0;
};

class IEffectManager
{
public:
    virtual ~IEffectManager() = default;
    // The cached effect of the name (without its extension), else the one
    // loaded from its file; empty when nothing could be loaded.
    virtual std::shared_ptr<IParticleEffect> LoadEffect(const std::string& fileName, bool load) = 0;
};

// The process-wide effect manager; empty until the particle subsystem makes it.
inline std::shared_ptr<IEffectManager>& EffectManagerInstance()
{
    static std::shared_ptr<IEffectManager> instance;
    return instance;
}

} // namespace Kelvo
