#include "game/items2/ItemV2CurveFlight.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Widget.h"
#include "scenario/IScene2DProject.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2CurveFlight, 0)

bool CItemV2CurveFlight::DeclareClass(CClassDeclaration<CItemV2CurveFlight>& c)
{
    using C = CItemV2CurveFlight;
    c.Field<&C::m_StartScale>("Start Scale").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DestScale>("Dest Scale").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartRot>("Start Rot").Flags(FIELD_FLAG_MARKED | FIELD_FLAG_DEGREES);
    c.Field<&C::m_DestRot>("Dest Rot").Flags(FIELD_FLAG_MARKED | FIELD_FLAG_DEGREES);
    c.Field<&C::m_Distance>("Distance").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SinusMultipler>("Sinus Multipler").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartPos>("Start Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DestPos>("Dest Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DestTarget>("Dest Target").Flags(FIELD_FLAG_MARKED);
    return true;
}

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kBulgeAttempts = 10;
constexpr int kSamples = 9;
constexpr float kBulgeShrink = 0.75f;
constexpr float kBulgeFactor = 2.5f;

} // namespace

CItemV2CurveFlight::CItemV2CurveFlight() = default;

CItemV2CurveFlight::~CItemV2CurveFlight() = default;

bool CItemV2CurveFlight::Start(const std::shared_ptr<CItemV2Widget>& widget, float destRot, const vec2& destScale,
                               const vec2& destPos)
{
    if (!widget)
        return false;
    m_Widget = reference_ptr<CItemV2Widget>(widget);
    m_StartScale = widget->GetScale();
    m_StartRot = widget->GetRotation();
    m_DestScale = destScale;
    m_DestRot = destRot;
    m_StartPos = widget->GetPosition();
    m_DestPos = destPos;
    m_DestTarget.Reset();
    const vec2 p1 = m_StartPos;
    const vec2 p2 = m_DestPos;
    m_Points[1] = p1;
    m_Points[2] = p2;

    // The screen the game is shown on: a widescreen project on a 4:3 display
    // is shown 1024 wide.
    vec2 screen{1024.0f, 768.0f};
    if (auto project = std::dynamic_pointer_cast<IScene2DProject>(GetOwnerProject()))
        screen.x = project->GetNativeWidth();
    // The screen's edges in the space the widget moves in.
    std::shared_ptr<CHierarchyObject2D> space = std::dynamic_pointer_cast<CHierarchyObject2D>(widget->GetParent());
    if (!space)
        space = widget;
    const vec2 topLeft = space->GlobalToLocal({0.0f, 0.0f}, false);
    const vec2 bottomRight = space->GlobalToLocal(screen, false);
    const float minX = topLeft.x;
    const float maxX = bottomRight.x;
    const float maxY = bottomRight.y;

    const vec2 d = p2 - p1;
    const float length = d.Length();
    vec2 n{0.0f, 0.0f};
    if (length != 0.0f)
        n = {d.x / length, d.y / length};
    // The side the path bulges to: towards +y for a flight to the right or left.
    vec2 side{-n.y, n.x};
    if (p2.x < p1.x)
        side = {n.y, -n.x};
    const vec2 a = p1 + d * -0.33333334f;
    const vec2 b = p1 + d * 1.3333334f;
    m_Distance = vec2::Distance(m_DestPos, m_StartPos);

    float bulge = length;
    float pathLength = 0.0f;
    for (int attempt = 0; attempt < kBulgeAttempts; ++attempt) {
        const float amplitude = bulge * kBulgeFactor;
        m_Points[0] = a - side * amplitude;
        m_Points[3] = b - side * amplitude;
        vec2 previous = p1;
        pathLength = 0.0f;
        bool inside = true;
        for (int i = 1; i <= kSamples && inside; ++i) {
            const vec2 p = vec2::CatmullRom(m_Points[0], m_Points[1], m_Points[2], m_Points[3], float(i) * 0.1f);
            if (p.y > maxY || p.x < minX || p.x > maxX) {
                inside = false;
                break;
            }
            pathLength += vec2::Distance(p, previous);
            previous = p;
        }
        if (inside)
            break;
        bulge *= kBulgeShrink;
    }
    if (pathLength != 0.0f)
        m_Distance = pathLength;
    return true;
}

bool CItemV2CurveFlight::StartToTarget(const std::shared_ptr<CItemV2Widget>& widget, float destRot,
                                       const vec2& destScale, const std::shared_ptr<CHierarchyObject2D>& target)
{
    if (!target)
        return false;
    if (!Start(widget, destRot, destScale, target->GetPosition()))
        return false;
    m_DestTarget = reference_ptr<CHierarchyObject2D>(target);
    return true;
}

void CItemV2CurveFlight::FinishAnimations()
{
    if (std::shared_ptr<CItemV2Widget> widget = m_Widget.Get(); widget && !IsFinished()) {
        widget->SetScale(m_DestScale);
        widget->SetRotation(m_DestRot);
    }
    CItemV2Flight::FinishAnimations();
}

void CItemV2CurveFlight::ApplyProgress(float progress)
{
    std::shared_ptr<CItemV2Widget> widget = m_Widget.Get();
    if (!widget)
        return;
    if (std::shared_ptr<CHierarchyObject2D> target = m_DestTarget.Get())
        m_DestPos = target->GetGlobalPosition();
    m_Points[2] = m_DestPos;
    const float x = Clamp(progress, 0.0f, 1.0f);
    if (x >= 1.0f) {
        widget->SetPosition(m_DestPos);
        return;
    }
    const float along = 0.5f + 0.5f * std::atan(kPi * x - 1.55f);
    widget->SetPosition(vec2::CatmullRom(m_Points[0], m_Points[1], m_Points[2], m_Points[3], along));
    const float ease = 0.5f * (1.0f + std::sin(kPi * x - kPi / 2.0f));
    widget->SetScale(m_StartScale + (m_DestScale - m_StartScale) * ease);
    widget->SetRotation(m_StartRot + (m_DestRot - m_StartRot) * ease);
}

} // namespace Kelvo
