// What the location audio actions need of the locations. The game objects
// implement this interface on their location class; the actions find it by
// its registered name and call through the interface.
#pragma once

#include <memory>

namespace Kelvo {

class CProject_MusicPlaylist;

// "CLocation"
class ILocationAudio
{
public:
    virtual ~ILocationAudio() = default;
    // False stops the sounds of the ambient-sound objects the location lists;
    // true removes those objects from the location's map.
    virtual void StopAmbientSounds(bool destroy) = 0;
    // Each listed ambient-sound object starts unless its own rules hold it back.
    virtual void StartAmbientSounds() = 0;
    // Stores the playlist (empty too) as the location's own; the music changes
    // only for the location being shown and a forced new track.
    virtual void SwapPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool forceNewTrack,
                              bool replaceImmediately) = 0;
};

} // namespace Kelvo
