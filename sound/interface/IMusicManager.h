// The music manager: plays one of the project's playlists at a time.
#pragma once

#include <memory>

namespace Kelvo {

class CProject_MusicPlaylist;

class IMusicManager
{
public:
    virtual ~IMusicManager() = default;
    // Starts the current playlist when nothing plays.
    virtual void PlayCurrentPlaylist() = 0;
    // Stops the music and makes the queued playlist current.
    virtual void StopAndPlayQueued() = 0;
    // During a forced playlist the playlist only queues.
    virtual void PlayPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool replaceImmediately,
                              bool forceNewTrack) = 0;
    // Plays the playlist over the current one, which is queued to come back.
    virtual void ForcePlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool stopOnLeave) = 0;
    virtual void NextSong() = 0;
    // False pauses the current song, true resumes it.
    virtual void SetActive(bool active) = 0;
    virtual bool IsDisabled() = 0;
};

} // namespace Kelvo
