// A referee without a board: every frame it asks the pieces listed in
// "Connectors" whether they are in their correct state and finishes once all
// of them are. A skip asks each piece to show its solution; the next frame's
// test then finishes the minigame.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"

#include <vector>

namespace Kelvo {

class CCheckSolutionMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCheckSolutionMinigame, CBaseMinigame)

public:
    // Entries that do not resolve count as correct.
    bool AreConnectorsCorrect() const;

    void Update(float seconds) override;
    void PerformSkip() override;

private:
    std::vector<reference_ptr<CMinigameObject>> m_Connectors;
};

} // namespace Kelvo
