#include "sound/scripts/SoundAction.h"

#include "sound/scripts/SoundContainer.h"

namespace Kelvo {

bool CSoundActionWait::Run(float seconds)
{
    m_TimeLeft -= seconds;
    return m_TimeLeft > 0.0f;
}

bool CSoundActionPlay::Run(float seconds)
{
    if (!m_Started) {
        m_Container.ExecutePlay();
        m_Started = true;
    }
    return m_Container.UpdateChildren(seconds);
}

} // namespace Kelvo
