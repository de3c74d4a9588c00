// What the effect and physics actions need of the particle effects, wavers,
// cloths, physics objects and game objects. Those subsystems implement these
// interfaces on their classes; the actions find the classes by their
// registered names (given at each interface) and call through the interface.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <string>

namespace Kelvo {

// "CParticleEffect2D"
class IParticleEffectControl
{
public:
    virtual ~IParticleEffectControl() = default;
    // Starts the effect unless it plays already.
    virtual void Play() = 0;
    // Playing with its emitters running.
    virtual bool IsPlaying() const = 0;
    // Lets stopped emitters emit again, then plays the effect.
    virtual void RestartEmitters() = 0;
    // Stops the effect and clears its particles.
    virtual void Stop() = 0;
    // No new particles; the living ones finish their lives.
    virtual void StopEmitters() = 0;
};

enum EWaverChangeMask : uint32_t
{
    WAVER_CHANGE_FREQUENCY = 1,
    WAVER_CHANGE_AMPLITUDE = 2,
};

// One queued change of a waver; frequency and amplitude count only where
// the mask names them.
struct SWaverChange
{
    float m_Time = 0.0f;
    float m_Frequency = 0.0f;
    float m_Amplitude = 0.0f;
    uint32_t m_Mask = 0;
    float m_Delay = 0.0f;
};

// "CWaver"
class IWaverControl
{
public:
    virtual ~IWaverControl() = default;
    virtual void SetActive(bool active) = 0;
    // Drops the pending changes.
    virtual void ClearChanges() = 0;
    virtual void AddChange(const SWaverChange& change) = 0;
};

// "CCloth2D"
class IClothShape
{
public:
    virtual ~IClothShape() = default;
    // Rebuilds the cloth from the text, in the cloth's own format.
    virtual void SetPointsDescriptionRelative(const std::string& description) = 0;
};

// "CPhysicsObject2D"
class IForceReceiver
{
public:
    virtual ~IForceReceiver() = default;
    // Nothing happens without a physics body.
    virtual void AddForce(const vec2& force) = 0;
};

// "CGameObject"
class IGlimmeringSwitch
{
public:
    virtual ~IGlimmeringSwitch() = default;
    virtual void SetGlimmeringEnabled(bool enabled) = 0;
};

} // namespace Kelvo
