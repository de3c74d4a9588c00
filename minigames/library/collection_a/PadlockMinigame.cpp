#include "minigames/library/collection_a/PadlockMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/library/collection_a/TurnAngles.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Kelvo {

namespace {

// Beyond this many turns away a value from the map jumps most of the way at
// once instead of turn by turn (an infinite value is taken as the limit).
constexpr float kFarTurns = 64.0f;

// Lowers the value by whole turns while it is above the limit.
float TurnDownTo(float value, float limit)
{
    if (!std::isfinite(value))
        return limit;
    if (value - limit > kFarTurns * Turns::kFullTurn)
        value -= std::floor((value - limit) / Turns::kFullTurn - 1.0f) * Turns::kFullTurn;
    while (value > limit)
        value -= Turns::kFullTurn;
    return value;
}

// Raises the value by whole turns while it is below the limit.
float TurnUpTo(float value, float limit)
{
    return -TurnDownTo(-value, -limit);
}

} // namespace

// ---- the piece ----

KELVO_REGISTER_CLASS(CPadlockPiece, 0)

bool CPadlockPiece::DeclareClass(CClassDeclaration<CPadlockPiece>& c)
{
    using C = CPadlockPiece;
    c.Field<&C::m_PieceNumber>("Piece number");
    c.Field<&C::m_TextureState0>("Texture - state 0").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TextureState1>("Texture - state 1").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_InitialState>("Initial state");
    c.Field<&C::m_CurrentState>("Current state").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CPadlockPiece::ShowStateTexture()
{
    SetTextureName(m_CurrentState == 0 ? m_TextureState0 : m_TextureState1);
}

void CPadlockPiece::ToggleState()
{
    m_CurrentState = 1 - m_CurrentState;
    ShowStateTexture();
}

void CPadlockPiece::SetSolved()
{
    m_CurrentState = 1;
    SetTextureName(m_TextureState1);
}

bool CPadlockPiece::LessByNumber(const std::shared_ptr<CPadlockPiece>& a, const std::shared_ptr<CPadlockPiece>& b)
{
    return a && b && a->m_PieceNumber < b->m_PieceNumber;
}

void CPadlockPiece::OnLoad()
{
    CPanel::OnLoad();
    if (m_InitialState >= 0) {
        m_CurrentState = m_InitialState;
        m_InitialState = -1;
    }
    ShowStateTexture();
}

// ---- the dial ----

KELVO_REGISTER_CLASS(CPadlockObject, 0)

bool CPadlockObject::DeclareClass(CClassDeclaration<CPadlockObject>& c)
{
    using C = CPadlockObject;
    c.Field<&C::m_PiecesCount>("Pieces count");
    c.Field<&C::m_CurrentPiece>("Current piece").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_TargetPiece>("Target piece").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BaseRotation>("Base rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PieceRotationTime>("Piece rotation time");
    c.Field<&C::m_Loaded>("loaded").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartRotation>("Start rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_EndRotation>("End rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AnimationTime>("AnimationTime").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CPadlockObject::OnLoad()
{
    CPanel::OnLoad();
    if (!m_Loaded) {
        m_BaseRotation = GetRotation();
        m_Loaded = true;
    }
}

void CPadlockObject::CollectPieces()
{
    m_Pieces = FindMapObjectsOfType<CPadlockPiece>(GetHierarchy());
    std::stable_sort(m_Pieces.begin(), m_Pieces.end(), &CPadlockPiece::LessByNumber);
}

bool CPadlockObject::AreAllPiecesSolved() const
{
    return std::all_of(m_Pieces.begin(), m_Pieces.end(),
                       [](const auto& piece) { return piece->GetCurrentState() == 1; });
}

void CPadlockObject::SetAllPiecesSolved()
{
    for (const auto& piece : m_Pieces)
        piece->SetSolved();
}

void CPadlockObject::Rotate(bool left, int32_t steps)
{
    // Without a dial position there is no step angle to turn by.
    if (IsTurning() || m_Pieces.empty() || AreAllPiecesSolved() || m_PiecesCount < 1)
        return;
    // Wide arithmetic: step counts come from the map.
    const int64_t target = left ? int64_t{m_CurrentPiece} + steps : int64_t{m_CurrentPiece} - steps;
    m_TargetPiece = static_cast<int32_t>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX));
    m_StartRotation = GetRotation();
    m_EndRotation = m_BaseRotation - (Turns::kFullTurn / static_cast<float>(m_PiecesCount)) * static_cast<float>(m_TargetPiece);
    m_EndRotation = left ? TurnDownTo(m_EndRotation, m_StartRotation) : TurnUpTo(m_EndRotation, m_StartRotation);
    // At most one full turn either way.
    m_EndRotation = TurnUpTo(TurnDownTo(m_EndRotation, m_StartRotation + Turns::kFullTurn), m_StartRotation - Turns::kFullTurn);
    m_AnimationTime = 0.0f;
}

void CPadlockObject::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!IsTurning() || m_Pieces.empty() || AreAllPiecesSolved() || m_PiecesCount < 1)
        return;
    m_AnimationTime += seconds;
    const float duration = static_cast<float>(std::abs(int64_t{m_TargetPiece} - m_CurrentPiece)) * m_PieceRotationTime;
    if (duration > m_AnimationTime) {
        SetRotation(m_StartRotation + (m_AnimationTime / duration) * (m_EndRotation - m_StartRotation));
        return;
    }
    const float rotation = m_EndRotation;
    // Modulo, not repeated subtraction: a stored target far off the dial
    // lands on it in one step.
    m_CurrentPiece = m_TargetPiece % m_PiecesCount;
    if (m_CurrentPiece < 0)
        m_CurrentPiece += m_PiecesCount;
    m_TargetPiece = m_CurrentPiece;
    SetRotation(TurnUpTo(TurnDownTo(rotation, Turns::kFullTurn), 0.0f));
    // A dial with more positions than pieces points at no piece there.
    if (static_cast<size_t>(m_CurrentPiece) < m_Pieces.size())
        m_Pieces[static_cast<size_t>(m_CurrentPiece)]->ToggleState();
}

// ---- the button ----

KELVO_REGISTER_CLASS(CPadlockButton, 0)

bool CPadlockButton::DeclareClass(CClassDeclaration<CPadlockButton>& c)
{
    using C = CPadlockButton;
    c.Field<&C::m_LeftRotation>("Left rotation");
    c.Field<&C::m_ElementCount>("Element count");
    return true;
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CPadlockMinigame, 0)

bool CPadlockMinigame::DeclareClass(CClassDeclaration<CPadlockMinigame>& c)
{
    using C = CPadlockMinigame;
    c.Field<&C::m_Padlock>("Padlock").Flags(FIELD_FLAG_MARKED);
    c.Function("PadlockButtonPressed", &C::PadlockButtonPressed);
    return true;
}

void CPadlockMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    if (std::shared_ptr<CPadlockObject> padlock = m_Padlock.Get())
        padlock->CollectPieces();
}

void CPadlockMinigame::OnMinigameStart()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::vector<std::shared_ptr<CPadlockObject>> dials = FindMapObjectsOfType<CPadlockObject>(map);
    if (dials.empty())
        return;
    m_Padlock = reference_ptr<CPadlockObject>(dials.front());
    std::shared_ptr<CRttiClass> self = GetSelf();
    for (const auto& button : FindMapObjectsOfType<CPadlockButton>(map))
        button->ConnectTriggerOnce("OnClick", self, "PadlockButtonPressed");
    if (std::shared_ptr<CPadlockObject> padlock = m_Padlock.Get())
        padlock->CollectPieces();
}

void CPadlockMinigame::PadlockButtonPressed(const SEventCallInfo& call)
{
    auto button = std::dynamic_pointer_cast<CPadlockButton>(call.m_Sender);
    if (!button)
        return;
    if (std::shared_ptr<CPadlockObject> padlock = m_Padlock.Get())
        padlock->Rotate(button->IsLeftRotation(), button->GetElementCount());
}

void CPadlockMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    std::shared_ptr<CPadlockObject> padlock = m_Padlock.Get();
    if (padlock && padlock->AreAllPiecesSolved())
        FinishMinigame();
}

void CPadlockMinigame::PerformSkip()
{
    if (std::shared_ptr<CPadlockObject> padlock = m_Padlock.Get())
        padlock->SetAllPiecesSolved();
    FinishMinigame();
}

} // namespace Kelvo
