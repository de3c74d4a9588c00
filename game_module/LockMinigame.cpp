#include "game_module/LockMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CLockPiece, 0)
KELVO_REGISTER_CLASS(CLockMinigame, 0)

// ---- piece ----

bool CLockPiece::DeclareClass(CClassDeclaration<CLockPiece>& c)
{
    using C = CLockPiece;
    c.Field<&C::m_State>("Start State");
    c.Field<&C::m_OffScenario>("Off Scenario");
    c.Field<&C::m_References>("References");
    c.EventField("OnOpen");
    c.EventField("OnClose");
    return true;
}

void CLockPiece::Toggle()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_State = !m_State;
    std::shared_ptr<CScenario> scenario = m_OffScenario.Get();
    // A scenario still playing turns round from where it is; Play then changes nothing.
    if (scenario)
        scenario->SetDirection(!m_State);
    FireActionList(m_State ? "OnClose" : "OnOpen");
    if (scenario)
        scenario->Play();
}

bool CLockPiece::IsAnimating()
{
    std::shared_ptr<CScenario> scenario = m_OffScenario.Get();
    return scenario && scenario->IsPlaying();
}

// ---- minigame ----

bool CLockMinigame::DeclareClass(CClassDeclaration<CLockMinigame>& c)
{
    using C = CLockMinigame;
    c.Field<&C::m_PiecesParent>("Pieces Parent");
    c.Field<&C::m_SummaryScenario>("Summary Scenario");
    c.Function("LockClicked", &C::LockClicked);
    return true;
}

std::vector<std::shared_ptr<CMinigameObject>> CLockMinigame::PiecesAsMinigameObjects() const
{
    return {m_Pieces.begin(), m_Pieces.end()};
}

void CLockMinigame::InitMinigame()
{
    m_Pieces.clear();
    if (std::shared_ptr<CHierarchyObject> parent = m_PiecesParent.Get())
        parent->CollectDescendants(m_Pieces);
    if (IsFirstTimeInitialized())
        for (const std::shared_ptr<CLockPiece>& piece : m_Pieces)
            piece->OnFirstInit();
}

void CLockMinigame::OnMinigameStart()
{
    SetPiecesOverCursor(PiecesAsMinigameObjects(), true);
    const std::shared_ptr<CRttiClass> self = LockSelf();
    for (const std::shared_ptr<CLockPiece>& piece : m_Pieces)
        piece->ConnectTriggerOnce("OnClick", self, "LockClicked");
}

void CLockMinigame::LockClicked(const SEventCallInfo& call)
{
    if (IsFinished())
        return;
    if (std::any_of(m_Pieces.begin(), m_Pieces.end(), [](const auto& piece) { return piece->IsAnimating(); }))
        return;
    auto clicked = std::dynamic_pointer_cast<CLockPiece>(call.m_Sender);
    if (!clicked)
        return;
    clicked->Toggle();
    // A copy: the events of a switch may change the list.
    const std::vector<reference_ptr<CLockPiece>> references = clicked->GetReferences();
    for (const reference_ptr<CLockPiece>& reference : references)
        if (std::shared_ptr<CLockPiece> piece = reference.Get())
            piece->Toggle();
}

void CLockMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive() || IsInToolsMap() || IsFinished())
        return;
    // A piece still turning towards true counts as true.
    if (std::all_of(m_Pieces.begin(), m_Pieces.end(), [](const auto& piece) { return piece->GetState(); }))
        FinishMinigame();
}

void CLockMinigame::FinishMinigame()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::FinishMinigame();
    SetPiecesOverCursor(PiecesAsMinigameObjects(), false);
}

void CLockMinigame::PerformSkip()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    FinishMinigame();
    // A copy: the events of a switch may change the list.
    const std::vector<std::shared_ptr<CLockPiece>> pieces = m_Pieces;
    for (const std::shared_ptr<CLockPiece>& piece : pieces)
        if (!piece->GetState())
            piece->Toggle();
}

void CLockMinigame::Destroy()
{
    m_Pieces.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
