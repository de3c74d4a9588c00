#include "minigames/library/minigames_xi/match_many/MMHOItemGenerator.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/library/minigames_xi/match_many/MMMeterScenario.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMHOItemGenerator, 0)

CMMHOItemGenerator::CMMHOItemGenerator() = default;
CMMHOItemGenerator::~CMMHOItemGenerator() = default;

bool CMMHOItemGenerator::DeclareClass(CClassDeclaration<CMMHOItemGenerator>& c)
{
    using C = CMMHOItemGenerator;
    c.Field<&C::m_NumberToGenerate>("Number to generate");
    c.Field<&C::m_AutofillScale>("Autofill scale");
    c.Field<&C::m_OnFullScenario>("OnFull scenario");
    c.Field<&C::m_ProgressScenario>("Progress scenario");
    c.Field<&C::m_EmptyingScenario>("Emptying scenario");
    return true;
}

std::shared_ptr<CMatchManyMinigame> CMMHOItemGenerator::FindMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CMMHOItemGenerator::CountPiece(const std::shared_ptr<CMMObject>&)
{
    AddFill(1.0f);
}

void CMMHOItemGenerator::Empty()
{
    m_Fill = 0.0f;
    SetValue(0.0f);
}

void CMMHOItemGenerator::Update(float seconds)
{
    CProgressBar::Update(seconds);
    std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
    if (!board || !board->IsGameActive() || board->QueryHoState())
        return;
    AddFill(m_AutofillScale * seconds);
}

void CMMHOItemGenerator::AddFill(float amount)
{
    m_Fill += amount;
    const float full = static_cast<float>(m_NumberToGenerate);
    if (m_Fill >= full) {
        std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
        if (board && board->CountItemsToFind() > board->CountOpenHOTiles() && board->CanPlaceHOItem()) {
            m_Fill = 0.0f;
            board->SpawnHOItem();
            if (std::shared_ptr<CScenario> scenario = m_OnFullScenario.Get())
                scenario->Play();
            if (std::shared_ptr<CScenario> scenario = m_EmptyingScenario.Get())
                scenario->Play();
        } else {
            // Full, and trying again at the next fill.
            m_Fill = full;
        }
    }
    // A meter of no size reads full rather than dividing by zero.
    const float ratio = full > 0.0f ? m_Fill / full : 1.0f;
    SetValue(ratio);
    std::shared_ptr<CScenario> emptying = m_EmptyingScenario.Get();
    if (!emptying || !emptying->IsPlaying())
        PoseScenarioAtRatio(m_ProgressScenario.Get(), ratio);
}

} // namespace Kelvo
