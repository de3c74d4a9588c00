// A piece that blocks its column: each hit shows its next stage, and the hit
// that finds it on its last stage (or any hit while the board's win scenario
// plays) destroys it.
#pragma once

#include "minigames/library/minigames_xi/match_many/MMObject.h"

namespace Kelvo {

class CMMObstacle : public CMMObject
{
    KELVO_DECLARE_CLASS(CMMObstacle, CMMObject)

public:
    CMMObstacle();
    ~CMMObstacle() override;

    int32_t GetHitCount() const { return m_CurrentTexStage; }
    int32_t StartDestruction(float delay) override;
    void OnLoad() override;
};

} // namespace Kelvo
