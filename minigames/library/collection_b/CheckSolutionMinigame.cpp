#include "minigames/library/collection_b/CheckSolutionMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCheckSolutionMinigame, 0)

bool CCheckSolutionMinigame::DeclareClass(CClassDeclaration<CCheckSolutionMinigame>& c)
{
    using C = CCheckSolutionMinigame;
    c.Field<&C::m_Connectors>("Connectors");
    return true;
}

bool CCheckSolutionMinigame::AreConnectorsCorrect() const
{
    bool correct = true;
    // Every piece is asked, also after a wrong one.
    for (const auto& connector : m_Connectors)
        if (std::shared_ptr<CMinigameObject> piece = connector.Get())
            correct = piece->IsInCorrectState() && correct;
    return correct;
}

// The finish does nothing until the minigame is active, so the test simply
// repeats until it is started and solved.
void CCheckSolutionMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsFinished())
        return;
    if (AreConnectorsCorrect())
        FinishMinigame();
}

void CCheckSolutionMinigame::PerformSkip()
{
    for (const auto& connector : m_Connectors)
        if (std::shared_ptr<CMinigameObject> piece = connector.Get())
            piece->UpdateLinkedState();
}

} // namespace Kelvo
