#include "minigames/library/collection_b/AutomatMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/SoundFileFilter.h"
#include "minigames/library/collection_b/AutomatJoystick.h"
#include "scenario/BaseScene2D.h"
#include "scenario/Scenario.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CAutomatMinigame, 0)

namespace {

constexpr float kClawPi = 3.1415927f;
constexpr float kClawHalfPi = 1.5707964f;
// While a move runs the claw is busy with this key.
constexpr float kClawBusyKey = 10000.0f;
constexpr float kClawCross = 20.0f;

void PlayIfResolved(const reference_ptr<CScenario>& scenario)
{
    if (std::shared_ptr<CScenario> playing = scenario.Get())
        playing->Play();
}

} // namespace

CAutomatMinigame::CAutomatMinigame()
{
    m_SkewAngle1 = kClawPi / 6.0f;
    m_SkewAngle2 = kClawPi / 6.0f;
}

bool CAutomatMinigame::DeclareClass(CClassDeclaration<CAutomatMinigame>& c)
{
    using C = CAutomatMinigame;
    c.Field<&C::m_ClawReference>("Claw Reference");
    c.Field<&C::m_JoystickReference>("Joystick Reference");
    c.Field<&C::m_HorizontalLines>("Horizontal Lines");
    c.Field<&C::m_VerticalLines>("Vertical Lines");
    c.Field<&C::m_DropPos>("Drop Pos");
    c.Field<&C::m_TargetPos>("Target Pos");
    c.Field<&C::m_FarScale>("Far Scale");
    c.Field<&C::m_SkewAngle1>("Skew Angle 1").Precision(1).Step(1.0f).Flags(FIELD_FLAG_DEGREES);
    c.Field<&C::m_SkewAngle2>("Skew Angle 2").Precision(1).Step(1.0f).Flags(FIELD_FLAG_DEGREES);
    c.Field<&C::m_ClawReleaseScenario>("Claw Release Scenario");
    c.Field<&C::m_ClawGrabScenario>("Claw Grab Scenario");
    c.Field<&C::m_ClawDropScenario>("Claw Drop Scenario");
    c.Field<&C::m_ClawMoveSound>("Claw Move Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_Moving>("Moving").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Animating>("Animating").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Picked>("Picked").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ClawPosX>("Claw Pos X").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ClawPosY>("Claw Pos Y").Flags(FIELD_FLAG_MARKED);
    c.Function("ReceiveCustomValue", &C::ReceiveCustomValue);
    c.Function("OnClawDown", &C::OnClawDown);
    c.Function("OnClawAnimEnd", &C::OnClawAnimEnd);
    c.EventField("OnGrab");
    c.EventField("OnDrop");
    c.EventField("OnOverTarget");
    return true;
}

bool CAutomatMinigame::IsEditing() const
{
    // The editor's maps are the paused ones.
    return IsInToolsMap();
}

vec2 CAutomatMinigame::GetCellOffset(int32_t column, int32_t row) const
{
    if (m_HorizontalLines == 0 || m_VerticalLines == 0)
        return vec2();
    const float width = GetWidth();
    const float height = GetHeight();
    const float rowHeight = height / static_cast<float>(m_HorizontalLines);
    const float columnWidth = width / static_cast<float>(m_VerticalLines);
    const float y = static_cast<float>(row) * rowHeight;
    const float left = (height - y) / std::tan(kClawHalfPi - m_SkewAngle1);
    const float right = (height - y) / std::tan(kClawHalfPi - m_SkewAngle2);
    // The share divides by the rows plus one, not by the columns.
    const float share = static_cast<float>(column) / static_cast<float>(m_HorizontalLines + 1);
    return vec2(static_cast<float>(column) * columnWidth + left + share * (right - left), y);
}

vec2 CAutomatMinigame::GetCellPosition(int32_t column, int32_t row)
{
    return LocalToGlobal(GetCellOffset(column, row), false);
}

bool CAutomatMinigame::IsOnPoint(const vec2& point) const
{
    return static_cast<int32_t>(point.x) == m_ClawPosX && static_cast<int32_t>(point.y) == m_ClawPosY;
}

void CAutomatMinigame::MoveClaw(int32_t dx, int32_t dy)
{
    // Line counts come clamped through the editor only; a loaded map may hold any.
    const int32_t columns = std::max(0, m_VerticalLines);
    const int32_t rows = std::max(0, m_HorizontalLines);
    const auto column = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_ClawPosX} + dx, 0, columns));
    const auto row = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_ClawPosY} + dy, 0, rows));
    if (column == m_ClawPosX && row == m_ClawPosY)
        return;
    m_ClawPosX = column;
    m_ClawPosY = row;
    m_Moving = true;
    m_ClawTarget = GetCellOffset(column, row);
    if (!m_ClawMoveSound.empty())
        PlaySoundByName(m_ClawMoveSound);
}

void CAutomatMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    // The offset is not saved: a claw stored on its way goes on to its point.
    m_ClawTarget = GetCellOffset(m_ClawPosX, m_ClawPosY);
}

void CAutomatMinigame::OnMinigameStart()
{
    std::shared_ptr<CWidget> claw = m_ClawReference.Get();
    if (!claw)
        return;
    claw->SetGlobalPosition(GetCellPosition(m_ClawPosX, m_ClawPosY));
    // Once only: a second start must not make a release run twice.
    const std::shared_ptr<CRttiClass> self = LockSelf();
    if (std::shared_ptr<CScenario> release = m_ClawReleaseScenario.Get())
        release->ConnectTriggerOnce("OnEnd", self, "OnClawDown");
    if (std::shared_ptr<CScenario> grab = m_ClawGrabScenario.Get())
        grab->ConnectTriggerOnce("OnEnd", self, "OnClawAnimEnd");
    if (std::shared_ptr<CScenario> drop = m_ClawDropScenario.Get())
        drop->ConnectTriggerOnce("OnEnd", self, "OnClawAnimEnd");
}

void CAutomatMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    std::shared_ptr<CWidget> claw = m_ClawReference.Get();
    if (!scene || !IsActive() || !claw)
        return;
    if (std::shared_ptr<CAutomatJoystick> joystick = m_JoystickReference.Get())
        if (!m_Moving && !m_Animating) {
            const vec2 direction = joystick->GetDirection();
            MoveClaw(static_cast<int32_t>(direction.x), static_cast<int32_t>(direction.y));
        }
    if (!m_Moving || m_Animating || IsEditing())
        return;
    vec2 current = scene->SceneToScreen(claw->GetGlobalPosition());
    const vec2 goal = scene->SceneToScreen(LocalToGlobal(m_ClawTarget, false));
    const vec2 way = goal - current;
    const float step = kClawSpeed * seconds;
    const float distance = way.Length();
    if (step >= distance) {
        current = goal;
        m_Moving = false;
    } else {
        current = current + way * (step / distance);
    }
    claw->SetGlobalPosition(scene->ScreenToScene(current));
    // The depth is read in the machine's own space, whatever turns it.
    const float height = GetHeight();
    const float depth = height == 0.0f ? 1.0f : height;
    const float t = (height - GlobalToLocal(claw->GetGlobalPosition(), false).y) / depth;
    claw->SetScale(vec2(1.0f, 1.0f) + (m_FarScale - vec2(1.0f, 1.0f)) * t);
}

void CAutomatMinigame::ReceiveCustomValue(const std::string& command)
{
    if (!IsActive())
        return;
    if (command == "release") {
        ReleaseClaw();
        return;
    }
    if (m_Moving || m_Animating)
        return;
    if (command == "moveup")
        MoveClaw(0, -1);
    else if (command == "movedown")
        MoveClaw(0, 1);
    else if (command == "moveleft")
        MoveClaw(-1, 0);
    else if (command == "moveright")
        MoveClaw(1, 0);
}

void CAutomatMinigame::ReleaseClaw()
{
    if (m_Moving || m_Animating)
        return;
    m_Animating = true;
    if (m_Picked) {
        PlayIfResolved(m_ClawDropScenario);
        if (IsOnPoint(m_DropPos)) {
            FinishMinigame();
        } else {
            m_Picked = false;
            FireActionList("OnDrop");
        }
        return;
    }
    PlayIfResolved(m_ClawReleaseScenario);
    if (IsOnPoint(m_TargetPos))
        FireActionList("OnOverTarget");
}

void CAutomatMinigame::OnClawDown()
{
    PlayIfResolved(m_ClawGrabScenario);
    m_Picked = IsOnPoint(m_TargetPos);
    if (m_Picked)
        FireActionList("OnGrab");
}

bool CAutomatMinigame::IsBusy(float& key)
{
    if (m_Moving) {
        key = kClawBusyKey;
        return true;
    }
    return CBaseMinigame::IsBusy(key);
}

void CAutomatMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    if (!m_Moving)
        return;
    if (std::shared_ptr<CWidget> claw = m_ClawReference.Get())
        claw->SetGlobalPosition(LocalToGlobal(m_ClawTarget, false));
    m_Moving = false;
}

void CAutomatMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (IsField<&CAutomatMinigame::m_HorizontalLines>(field))
        m_HorizontalLines = std::clamp(m_HorizontalLines, 1, kMaxLines);
    else if (IsField<&CAutomatMinigame::m_VerticalLines>(field))
        m_VerticalLines = std::clamp(m_VerticalLines, 1, kMaxLines);
}

void CAutomatMinigame::PerformSkip()
{
    if (IsActive())
        FinishMinigame();
}

void CAutomatMinigame::ResetMinigame()
{
    if (!IsActive())
        return;
    m_Picked = false;
    m_Moving = false;
    m_Animating = false;
    m_ClawPosX = 0;
    m_ClawPosY = 0;
    m_ClawTarget = GetCellOffset(0, 0);
    if (std::shared_ptr<CWidget> claw = m_ClawReference.Get())
        claw->SetGlobalPosition(LocalToGlobal(m_ClawTarget, false));
}

void CAutomatMinigame::PrepareRender()
{
    CBaseMinigame::PrepareRender();
    if (IsEditing())
        DrawGrid();
}

void CAutomatMinigame::DrawGrid()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer || m_HorizontalLines <= 0 || m_VerticalLines <= 0)
        return;
    // The grid in the machine's own space, drawn as the machine is.
    auto line = [&](const vec2& from, const vec2& to, const color& colour) {
        renderer->DrawDebugLine(LocalToGlobal(from, false), LocalToGlobal(to, false), colour);
    };
    const float width = GetWidth();
    const float height = GetHeight();
    const float tanLeft = std::tan(kClawHalfPi - m_SkewAngle1);
    const float tanRight = std::tan(kClawHalfPi - m_SkewAngle2);
    const color red(1.0f, 0.0f, 0.0f, 1.0f);
    for (int32_t i = 0; i <= m_HorizontalLines; ++i) {
        const float y = static_cast<float>(i) * height / static_cast<float>(m_HorizontalLines);
        line(vec2((height - y) / tanLeft, y), vec2(width + (height - y) / tanRight, y), red);
    }
    const float topLeft = height / tanLeft;
    const float topRight = height / tanRight;
    for (int32_t i = 0; i <= m_VerticalLines; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(m_VerticalLines);
        line(vec2(width * f, height), vec2(width * f + topLeft + (topRight - topLeft) * f, 0.0f), red);
    }
    auto cross = [&](const vec2& c, const color& colour) {
        renderer->DrawDebugLine(vec2(c.x - kClawCross, c.y - kClawCross), vec2(c.x + kClawCross, c.y + kClawCross),
                                colour);
        renderer->DrawDebugLine(vec2(c.x - kClawCross, c.y + kClawCross), vec2(c.x + kClawCross, c.y - kClawCross),
                                colour);
    };
    cross(GetCellPosition(static_cast<int32_t>(m_TargetPos.x), static_cast<int32_t>(m_TargetPos.y)),
          color(0.0f, 1.0f, 0.0f, 1.0f));
    cross(GetCellPosition(static_cast<int32_t>(m_DropPos.x), static_cast<int32_t>(m_DropPos.y)),
          color(1.0f, 1.0f, 1.0f, 1.0f));
    if (std::shared_ptr<CWidget> claw = m_ClawReference.Get())
        cross(claw->GetGlobalPosition(), color(0.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace Kelvo
