#include "game/hidden_object/HintCompass.h"

#include <cmath>
#include <numbers>

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HintLogic.h"
#include "game/items/Item.h"
#include "game/objects/GameObject.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomScenes.h"
#include "game/zoom/ZoomSwitcher.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHintCompass, 0)

namespace {

constexpr float kFullCircle = 2.0f * std::numbers::pi_v<float>;

std::shared_ptr<CHierarchyObject> CompassTarget(const SHintData& step)
{
    switch (step.m_Kind) {
    case SHintData::KIND_PICK_UP:
        return step.m_PickUpObject;
    case SHintData::KIND_USE_OBJECT:
        return step.m_Object;
    case SHintData::KIND_USE_ITEM:
        return step.m_Item;
    case SHintData::KIND_MINIGAME:
        return step.m_Minigame;
    case SHintData::KIND_HO_ITEM:
        return step.m_HOItem;
    case SHintData::KIND_HIERARCHY_SWITCHER:
    case SHintData::KIND_MINIGAME_SWITCHER:
        return step.m_HierarchySwitcher;
    case SHintData::KIND_ZOOM_SWITCHER:
        return step.m_ZoomSwitcher;
    case SHintData::KIND_LEAVE_ZOOM:
        return LeaveZoomTarget();
    default:
        return nullptr;
    }
}

} // namespace

float SignedAngle(const vec2& a, const vec2& v)
{
    const float lengths = std::hypot(a.x, a.y) * std::hypot(v.x, v.y);
    if (lengths == 0.0f)
        return 0.0f;
    const float cosine = std::clamp((a.x * v.x + a.y * v.y) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    return v.x * a.y - v.y * a.x > 0.0f ? -angle : angle;
}

bool CHintCompass::DeclareClass(CClassDeclaration<CHintCompass>& c)
{
    using C = CHintCompass;
    c.Field<&C::m_Arrow>("Arrow panel").Describe("Panel which represents compass' arrow");
    c.Field<&C::m_Speed>("Rotation speed").Describe("Speed of rotation in full circles per second");
    c.Field<&C::m_StandStill>("Stand still time")
        .Describe("For how long should arrow stand still after pointing in right direction. If negative, arrow will "
                  "stand still forever");
    c.Field<&C::m_ClockwiseTremble>("Clockwise tremble").Describe("How far should arrow tremble clockwise");
    c.Field<&C::m_CounterTremble>("Counterclockwise tremble")
        .Describe("How far should arrow tremble counterclockwise");
    // Stored so that a game saved mid-turn turns on after the load, and stands
    // still as long as it had left.
    c.Field<&C::m_Start>("TurnStart").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Turn>("TurnAngle").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Elapsed>("TurnElapsed").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Duration>("TurnDuration").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StandTimer>("StandStillLeft").Flags(FIELD_FLAG_MARKED);
    return true;
}

CHintCompass::CHintCompass() = default;

CHintCompass::~CHintCompass() = default;

void CHintCompass::PointAt(const vec2& globalPosition)
{
    std::shared_ptr<CPanel> arrow = m_Arrow.Get();
    if (!arrow)
        return;
    const vec2 origin = arrow->GetGlobalPosition();
    const float target = SignedAngle({0.0f, -1.0f}, {globalPosition.x - origin.x, globalPosition.y - origin.y});
    m_Start = std::fmod(arrow->GetGlobalRotation(), kFullCircle);
    float turn = target - m_Start;
    if (turn > std::numbers::pi_v<float>)
        turn -= kFullCircle;
    m_Turn = std::fmod(turn, kFullCircle);
    const float perSecond = m_Speed * kFullCircle;
    m_Duration = perSecond != 0.0f ? std::fabs(m_Turn / perSecond) : 0.0f;
    m_Elapsed = 0.0f;
    m_StandTimer = m_StandStill;
}

void CHintCompass::PointAtHint(const std::shared_ptr<SHintData>& step)
{
    if (!step)
        return;
    if (auto target = std::dynamic_pointer_cast<CHierarchyObject2D>(CompassTarget(*step)))
        PointAt(target->GetGlobalPosition());
}

void CHintCompass::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<CPanel> arrow = m_Arrow.Get();
    if (!arrow)
        return;
    if (m_Elapsed < m_Duration) {
        m_Elapsed += seconds;
        const float progress = m_Elapsed < m_Duration ? m_Elapsed / m_Duration : 1.0f;
        arrow->SetRotation(m_Start + m_Turn * progress);
    } else if (m_StandStill < 0.0f || m_StandTimer > 0.0f) {
        m_StandTimer -= seconds;
    } else if (seconds > 0.0f) {
        // The settling passes of a save or a leave step no time: they must not
        // draw from the sequence the game's choices come from.
        arrow->SetRotation(arrow->GetRotation() + seconds * RandomRange(-m_CounterTremble, m_ClockwiseTremble));
    }
}

} // namespace Kelvo
