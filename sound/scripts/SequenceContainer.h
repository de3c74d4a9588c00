// A container that plays its children one after another, each followed by
// its own wait.
#pragma once

#include "sound/scripts/SoundContainer.h"

namespace Kelvo {

class CSequenceContainer : public CSoundContainer
{
public:
    const char* GetTypeName() override { return "CSequenceContainer"; }
    // Queues [delay] play [wait] ... play [wait]: one play step per child,
    // each wait drawn afresh.
    void Play() override;
    // The next child in order.
    void ExecutePlay() override;
    int GetNextIndex() const { return m_NextIndex; }

protected:
    std::shared_ptr<CSoundContainer> MakeEmpty() const override;

private:
    int m_NextIndex = 0;
};

} // namespace Kelvo
