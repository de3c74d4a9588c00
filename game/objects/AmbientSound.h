// One ambient sound of a location: a sound script that plays, at its own
// volume, pitch and pan, while the location is entered and its conditions
// hold. A sound that plays is not started twice.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class ISoundInstance;

enum : uint32_t
{
    // "All conditions must be true": every condition of "Conditions" must
    // hold, else one is enough.
    AMBIENT_FLAG_ALL_CONDITIONS = 0x20000000,
};

class CAmbientSound : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CAmbientSound, CHierarchyObject)

public:
    CAmbientSound();
    ~CAmbientSound() override;

    // True when the sound plays now, was already playing, or the game is
    // paused (then nothing starts); false without a sound manager, when the
    // conditions do not hold or nothing could start.
    virtual bool Play();
    // Ends the sound it started last while that sound lives; false when it does not.
    virtual bool Stop();
    void Destroy() override;

    std::shared_ptr<ISoundInstance> GetInstance() const { return m_Instance.lock(); }

private:
    std::string m_Sound;
    float m_Pan = 0.0f;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    std::weak_ptr<ISoundInstance> m_Instance;
};

} // namespace Kelvo
