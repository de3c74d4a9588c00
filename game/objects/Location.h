// One game scene as the player meets it. While its map is entered the
// location sets the master sound and music volumes (when it names them),
// starts its playlist when the playlist's conditions hold and runs its
// ambient sounds; leaving gives the volumes and the music back.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/SoundTargets.h"
#include "sound/music/MusicPlaylist.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CAmbientSound;

class CLocation : public CLogicObject, public ILocationAudio
{
    KELVO_DECLARE_CLASS(CLocation, CLogicObject)

public:
    CLocation();
    ~CLocation() override;

    // The playlist, when its conditions hold, then the ambient sounds.
    virtual void StartMusic();
    // The ambient sounds stop and the music manager's queued playlist plays.
    virtual void StopMusic();
    void StopAmbientSounds(bool remove) override;
    void StartAmbientSounds() override;
    void SwapPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool forceNewTrack,
                      bool replaceImmediately) override;
    // Appends the listed ambient sounds in list order; false when none is listed.
    virtual bool CollectAmbientSounds(std::vector<std::shared_ptr<CAmbientSound>>& sounds);

    // A new location takes no input; classes derived from it keep theirs.
    void ConfigureEditorFields() override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;

    std::shared_ptr<CProject_MusicPlaylist> GetPlaylist() const { return m_Playlist.Get(); }

private:
    float m_AmbientSoundsVolume = 0.0f;
    float m_MusicVolume = 0.0f;
    reference_ptr<CProject_MusicPlaylist> m_Playlist;
    bool m_ReplaceImmediately = false;
    bool m_ForceNewTrack = false;
    bool m_AllConditions = false;

    // Taken on each entering, given back on leaving.
    float m_SavedMasterVolume = 1.0f;
    float m_SavedMusicVolume = 1.0f;
};

} // namespace Kelvo
