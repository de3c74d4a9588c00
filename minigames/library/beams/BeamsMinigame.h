// The light-beam minigame: owns the board, traces its beams at the start of
// play and finishes when every target is reached by the beams it requires.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

namespace Kelvo {

class CBeamsMGBoundingBox;

class CBeamsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CBeamsMinigame, CBaseMinigame)

public:
    CBeamsMinigame();
    ~CBeamsMinigame() override;

    std::shared_ptr<CBeamsMGBoundingBox> GetBoard() const;

    void InitMinigame() override;
    // Beams are not cleared first: the board is traced as laid out.
    void OnMinigameStart() override;

private:
    reference_ptr<CBeamsMGBoundingBox> m_BoundingBox;
};

} // namespace Kelvo
