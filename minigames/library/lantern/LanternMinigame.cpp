#include "minigames/library/lantern/LanternMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/input/ICursor.h"

#include <numbers>

namespace Kelvo {

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

std::shared_ptr<ICursor> LanternCursor()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    return core ? core->GetCursor() : nullptr;
}

} // namespace

// ---- parts ----

KELVO_REGISTER_CLASS(CLanternPart, 0)

bool CLanternPart::DeclareClass(CClassDeclaration<CLanternPart>& c)
{
    using C = CLanternPart;
    c.Field<&C::m_StatesCount>("States count").Describe("Rotation states");
    c.Field<&C::m_RotateSpeed>("Rotate speed").Describe("Rotation speed expressed in degrees per second");
    c.Field<&C::m_CurrentPosition>("Current position").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentRotate>("Current rotate").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InitialPos>("Initial Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OverCursor>("Over cursor").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    return true;
}

CLanternPart::CLanternPart() = default;

CLanternPart::~CLanternPart() = default;

float CLanternPart::GetStep() const
{
    return IsPlayable() ? kFullTurn / static_cast<float>(m_StatesCount) : 0.0f;
}

void CLanternPart::PlaceInState(int32_t state)
{
    m_CurrentPosition = state;
    m_CurrentRotate = 0.0f;
    m_InitialPos = static_cast<float>(state) * GetStep();
    SetRotation(m_InitialPos);
}

void CLanternPart::TurnBy(float angle)
{
    m_CurrentRotate -= angle;
    if (m_CurrentRotate <= 0.0f) {
        ++m_CurrentPosition;
        if (m_CurrentPosition >= m_StatesCount)
            m_CurrentPosition = 0;
    }
    RotateBy(angle);
}

void CLanternPart::EndTurn()
{
    if (IsTurning())
        TurnBy(m_CurrentRotate);
}

void CLanternPart::TurnHome()
{
    if (!IsPlayable() || IsTurning() || m_CurrentPosition == 0)
        return;
    const int32_t state = m_CurrentPosition;
    m_CurrentPosition = m_StatesCount - 1;
    m_CurrentRotate = static_cast<float>(m_StatesCount - state) * GetStep();
}

void CLanternPart::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if ((kind == CLICK_LEFT || kind == CLICK_TOUCH) && IsPlayable() && !IsTurning())
        m_CurrentRotate = GetStep();
}

// The part's turn is all its frame does.
void CLanternPart::Update(float seconds)
{
    if (!IsTurning())
        return;
    float angle = m_RotateSpeed * std::numbers::pi_v<float> / 180.0f * seconds;
    if (angle > m_CurrentRotate)
        angle = m_CurrentRotate;
    TurnBy(angle);
}

void CLanternPart::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    if (m_OverCursor == 0)
        return;
    if (std::shared_ptr<ICursor> cursor = LanternCursor())
        cursor->SetCursorById(kOverCursorPriority, m_OverCursor);
}

void CLanternPart::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    if (m_OverCursor == 0)
        return;
    if (std::shared_ptr<ICursor> cursor = LanternCursor())
        cursor->SetCursor(kOverCursorPriority, "");
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CLanternMinigame, 0)

bool CLanternMinigame::DeclareClass(CClassDeclaration<CLanternMinigame>& c)
{
    using C = CLanternMinigame;
    c.Field<&C::m_IsLoaded>("Is loaded").Flags(FIELD_FLAG_MARKED);
    return true;
}

CLanternMinigame::CLanternMinigame() = default;

CLanternMinigame::~CLanternMinigame() = default;

void CLanternMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    CollectDescendants(m_Parts);
}

void CLanternMinigame::InitMinigame()
{
    if (m_IsLoaded)
        return;
    for (const std::shared_ptr<CLanternPart>& part : m_Parts) {
        if (!part->IsPlayable()) {
            part->PlaceInState(0);
            continue;
        }
        const float unit = static_cast<float>(NextRandom() % 10000) / 10000.0f;
        const auto state = static_cast<int32_t>(static_cast<float>(part->GetStatesCount() - 1) * unit) + 1;
        part->PlaceInState(state);
    }
    m_IsLoaded = true;
}

bool CLanternMinigame::IsSolved()
{
    for (const std::shared_ptr<CLanternPart>& part : m_Parts)
        if (part->GetCurrentPosition() != 0)
            return false;
    return true;
}

// The list is emptied before the finish, so the win comes once.
void CLanternMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsSolved() && !m_Parts.empty()) {
        m_Parts.clear();
        FinishMinigame();
    }
}

// A part still turning ends its turn first, so every part comes to rest at
// home after the skip's one turn.
void CLanternMinigame::PerformSkip()
{
    for (const std::shared_ptr<CLanternPart>& part : m_Parts) {
        part->EndTurn();
        part->TurnHome();
    }
}

void CLanternMinigame::FinishMinigame()
{
    for (const std::shared_ptr<CLanternPart>& part : m_Parts)
        part->SetNoInput(true);
    CBaseMinigame::FinishMinigame();
}

bool CLanternMinigame::IsBusy(float& key)
{
    return IsAnimating() || CBaseMinigame::IsBusy(key);
}

} // namespace Kelvo
