#include "sound/music/AVSyncTimer.h"

#include "sound/music/MusicManager.h"

#include <algorithm>

namespace Kelvo {

float CAVSyncTimer::GetTime()
{
    std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance();
    if (!manager)
        return 0.0f;
    return std::max(0.0f, manager->GetSongPosition() + m_Offset);
}

bool CAVSyncTimer::IsActive()
{
    // A playlist waiting for its next song still runs: the movie stands at the offset.
    std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance();
    return manager && !manager->IsDisabled() && manager->IsPlaying();
}

} // namespace Kelvo
