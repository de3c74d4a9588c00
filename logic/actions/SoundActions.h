// Actions on sound scripts and the sound volumes: play a script once or as
// the only sound of a group, stop a script's running copies, move the ambient
// volume.
#pragma once

#include "logic/actions/ActionLogic.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class ISoundInstance;

class CPlaySoundAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPlaySoundAction, CActionLogic)

public:
    // Starts a new copy of "Sound" with the action's volume, pitch and pan;
    // while the game is paused or the map runs its start-up pass it plays
    // nothing. False only without a sound manager.
    bool Execute() override;
    // The copy started last ends softly when the map goes away.
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    // Keeps "Pan", "Pitch" and "Volume" inside their ranges.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    std::shared_ptr<ISoundInstance> GetLastInstance() const { return m_Instance.lock(); }

    std::string m_Sound;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    float m_Pan = 0.0f;

protected:
    // Not owned: the sound manager holds its copies until they end.
    std::weak_ptr<ISoundInstance> m_Instance;

private:
    void EndLastInstance();
};

class CPlayUniqueSoundAction : public CPlaySoundAction
{
    KELVO_DECLARE_CLASS(CPlayUniqueSoundAction, CPlaySoundAction)

public:
    // Stops at once what its group plays, whichever action started it, then
    // plays like CPlaySoundAction and becomes the group's sound.
    bool Execute() override;

    int32_t m_GroupId = 0;
};

class CStopSoundAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStopSoundAction, CActionLogic)

public:
    // Every running copy of "Sound" stops at once, or fades out with "Use Fade".
    bool Execute() override;

    std::string m_Sound;
    bool m_UseFade = false;
};

// The sound manager has no master volume: this moves the ambient volume,
// which only the copies of ambient scripts follow.
class CSetAmbientVolumeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetAmbientVolumeAction, CActionLogic)

public:
    bool Execute() override;

    float m_Volume = 1.0f;
    float m_FadeTime = 0.0f;
};

} // namespace Kelvo
