#include "minigames/library/gears_on_pins/Gear2Object.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"
#include "minigames/library/gears_on_pins/Gears2Minigame.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

// Steps of one frame closer than this count as the same turn.
constexpr float kStepTolerance = 0.01f;
constexpr int kCircleSegments = 50;
constexpr float kFullTurn = 6.2831855f;

void DrawCircle(IGfxRenderer& renderer, const vec2& centre, float radius)
{
    const color green(0.0f, 1.0f, 0.0f, 1.0f);
    auto pointAt = [&](int i) {
        const float angle = static_cast<float>(i) * kFullTurn / static_cast<float>(kCircleSegments);
        return vec2{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    };
    for (int i = 0; i < kCircleSegments; ++i)
        renderer.DrawDebugLine(pointAt(i), pointAt(i + 1), green);
}

} // namespace

KELVO_REGISTER_CLASS(CGear2Object, 0)

bool CGear2Object::DeclareClass(CClassDeclaration<CGear2Object>& c)
{
    using C = CGear2Object;
    c.Field<&C::m_Locked>("Gear Locked");
    c.Field<&C::m_RotationSpeed>("Rotation Speed").Precision(2).Step(0.01f);
    c.Field<&C::m_BitMask>("Gear Bit Mask");
    c.Field<&C::m_SkipAttachPin>("Skip Attach Pin");
    c.Field<&C::m_Radius>("Radius");
    c.Field<&C::m_AttachedPin>("attached Pin");
    c.EventField("OnAttachFailed");
    return true;
}

CGear2Object::CGear2Object() = default;

CGear2Object::~CGear2Object() = default;

// ---- place and meshing ----

void CGear2Object::AttachToPin(const std::shared_ptr<CGear2Pin>& pin, bool raise)
{
    m_AttachedPin = reference_ptr<CGear2Pin>(pin);
    if (!pin)
        return;
    SetGlobalPosition(pin->GetGlobalPosition());
    if (raise)
        pin->FireActionList("OnGearAttached");
}

void CGear2Object::SetAttachedPinOnly(const std::shared_ptr<CGear2Pin>& pin)
{
    m_AttachedPin = reference_ptr<CGear2Pin>(pin);
}

void CGear2Object::PlaceInArea(const std::shared_ptr<CGear2PutDownArea>& area, const vec2& point)
{
    if (m_AttachedPin.Get())
        m_AttachedPin = reference_ptr<CGear2Pin>();
    if (area)
        SetGlobalPosition(point);
}

float CGear2Object::GetDrawnRadius()
{
    const vec2 across = LocalToGlobalVector({1.0f, 0.0f});
    const vec2 down = LocalToGlobalVector({0.0f, 1.0f});
    return m_Radius * std::sqrt(std::fabs(across.x * down.y - across.y * down.x));
}

std::vector<std::shared_ptr<CGear2Object>> CGear2Object::GetNeighbours() const
{
    std::vector<std::shared_ptr<CGear2Object>> alive;
    for (const std::weak_ptr<CGear2Object>& entry : m_Neighbours)
        if (std::shared_ptr<CGear2Object> gear = entry.lock())
            alive.push_back(gear);
    return alive;
}

// ---- the drive ----

void CGear2Object::MarkComponent(int32_t id)
{
    if (m_ComponentId != 0 || id == 0)
        return;
    m_ComponentId = id;
    for (const std::shared_ptr<CGear2Object>& neighbour : GetNeighbours())
        neighbour->MarkComponent(id);
}

bool CGear2Object::Drive(float seconds)
{
    if (!m_Locked || m_RotationSpeed == 0.0f)
        return true;
    m_FrameStep = m_RotationSpeed * seconds;
    m_Reached = true;
    for (const std::shared_ptr<CGear2Object>& neighbour : GetNeighbours())
        if (!neighbour->Propagate(m_FrameStep, m_Radius))
            return false;
    return true;
}

bool CGear2Object::Propagate(float step, float radius)
{
    // Meshing leaves such gears out; nothing to divide by.
    if (m_Radius <= 0.0f)
        return true;
    const float incoming = -(radius / m_Radius) * step;
    // A motor met on the way stands fixed; a gear reached before must agree.
    if (IsMotor() || m_Reached)
        return std::fabs(m_FrameStep - incoming) < kStepTolerance;
    m_FrameStep = incoming;
    m_Reached = true;
    for (const std::shared_ptr<CGear2Object>& neighbour : GetNeighbours())
        if (!neighbour->Propagate(m_FrameStep, m_Radius))
            return false;
    return true;
}

void CGear2Object::ResetFrame()
{
    m_FrameStep = 0.0f;
    m_ComponentId = 0;
    m_Reached = false;
}

// ---- the highlight ----

void CGear2Object::StopSelectionFx()
{
    for (const std::shared_ptr<CParticleEffect2D>& effect : CollectParticleEffects(GetSelf()))
        if (effect->GetName() == kSelectionFxName)
            effect->Stop();
}

void CGear2Object::RestartSelectionFx()
{
    for (const std::shared_ptr<CParticleEffect2D>& effect : CollectParticleEffects(GetSelf()))
        if (effect->GetName() == kSelectionFxName)
            effect->RestartEmitters();
}

// ---- the scene object ----

void CGear2Object::Update(float seconds)
{
    CPanel::Update(seconds);
    SetLayerRecursive(m_Held ? kHeldLayer : kDefaultLayer);
}

void CGear2Object::PrepareRender()
{
    CPanel::PrepareRender();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!map || !map->IsEditorHierarchy() || !renderer)
        return;
    const vec2 centre = GetGlobalPosition();
    DrawCircle(*renderer, centre, m_Radius);
    DrawCircle(*renderer, centre, m_Radius * 0.75f);
}

void CGear2Object::PreloadResources(bool listOnly)
{
    CPanel::PreloadResources(listOnly);
    if (!listOnly)
        SetPivotInCenter(true);
}

void CGear2Object::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsSizeField(field))
        return;
    const float radius = std::min(GetWidth(), GetHeight()) * 0.5f;
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    NotifyPropertyChanged(FieldOf<&CGear2Object::m_Radius>());
}

} // namespace Kelvo
