#include "minigames/library/gears_on_pins/Gears2Minigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/library/gears_on_pins/Gear2Object.h"
#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"
#include "scenario/BaseScene2D.h"
#include "widgets/Widget.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CGears2Minigame, 0)

bool CGears2Minigame::DeclareClass(CClassDeclaration<CGears2Minigame>& c)
{
    using C = CGears2Minigame;
    c.Field<&C::m_UsePins>("Use Pins");
    c.Field<&C::m_FinishGears>("Finish Gears");
    c.Field<&C::m_Selection>("Selection");
    c.Field<&C::m_ScaleSelection>("Scale Selection");
    c.Field<&C::m_SelectedGearHighlight>("Selected Gear Highlight")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Effect (*.kelvoeffect)");
    return true;
}

CGears2Minigame::CGears2Minigame() = default;

CGears2Minigame::~CGears2Minigame() = default;

void CGears2Minigame::CollectGears(std::vector<std::shared_ptr<CGear2Object>>& out)
{
    CollectDescendants(out);
}

void CGears2Minigame::CollectPins(std::vector<std::shared_ptr<CGear2Pin>>& out)
{
    CollectDescendants(out);
}

void CGears2Minigame::CollectPutDownAreas(std::vector<std::shared_ptr<CGear2PutDownArea>>& out)
{
    CollectDescendants(out);
}

float CGears2Minigame::ScreenRadius(CBaseScene2D& scene, CGear2Object& gear)
{
    return scene.SceneToScreenVector(vec2{gear.GetDrawnRadius(), 0.0f}).Length();
}

std::shared_ptr<CBaseScene2D> CGears2Minigame::FindScene() const
{
    return std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
}

void CGears2Minigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        return;
    CollectGears(m_Gears);
    CollectPins(m_Pins);
    CollectPutDownAreas(m_PutDownAreas);
    std::shared_ptr<CGears2Minigame> self = SelfAs<CGears2Minigame>();
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears) {
        if (gear->IsMotor())
            m_Drivers.push_back(gear);
        gear->SetOwner(self);
        for (const std::shared_ptr<CGear2Pin>& pin : m_Pins) {
            const vec2 at = pin->GetGlobalPosition();
            if (vec2::Distance(gear->GetGlobalPosition(), at) < kSnapDistance) {
                gear->AttachToPin(pin, false);
                gear->SetGlobalPosition(at);
            }
        }
    }
    RebuildMeshing();
}

void CGears2Minigame::RebuildMeshing()
{
    std::shared_ptr<CBaseScene2D> scene = FindScene();
    if (!scene)
        return;
    for (const std::shared_ptr<CGear2Object>& a : m_Gears) {
        a->ClearNeighbours();
        // A gear without a positive radius meshes with nothing.
        if (!a->GetAttachedPin() || a->GetRadius() <= 0.0f)
            continue;
        const vec2 atA = scene->SceneToScreen(a->GetGlobalPosition());
        const float radiusA = ScreenRadius(*scene, *a);
        for (const std::shared_ptr<CGear2Object>& b : m_Gears) {
            if (b == a || b->IsHeld() || !b->GetAttachedPin() || b->GetRadius() <= 0.0f)
                continue;
            const float d = vec2::Distance(atA, scene->SceneToScreen(b->GetGlobalPosition()));
            if (d - (radiusA + ScreenRadius(*scene, *b)) < 0.0f)
                a->AddNeighbour(b);
        }
    }
}

void CGears2Minigame::ClearComponent(int32_t id)
{
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears)
        if (gear->GetComponentId() == id)
            gear->ResetFrame();
}

bool CGears2Minigame::IsFinishReached() const
{
    if (m_FinishGears.empty())
        return false;
    for (const reference_ptr<CGear2Object>& entry : m_FinishGears)
        if (std::shared_ptr<CGear2Object> gear = entry.Get())
            if (gear->GetComponentId() == 0)
                return false;
    return true;
}

void CGears2Minigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (seconds == 0.0f)
        return;
    int32_t component = 1;
    for (const std::shared_ptr<CGear2Object>& driver : m_Drivers) {
        if (driver->GetComponentId() != 0)
            continue;
        driver->MarkComponent(component);
        if (!driver->Drive(seconds))
            ClearComponent(component);
        ++component;
    }
    // Judged on this frame's groups, before anything turns.
    const bool won = IsActive() && IsFinishReached();
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears)
        if (gear->GetComponentId() != 0 && gear->GetFrameStep() != 0.0f)
            gear->RotateBy(gear->GetFrameStep());
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears)
        gear->ResetFrame();
    if (won)
        FinishMinigame();
}

void CGears2Minigame::LetGoHeldGears()
{
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears)
        gear->LetGo();
    if (std::exchange(m_SelectedGear, nullptr))
        HideSelection();
}

void CGears2Minigame::FinishMinigame()
{
    // A gear in the hand is not carried on over the finished board.
    LetGoHeldGears();
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears)
        gear->SetLocked(true);
    CBaseMinigame::FinishMinigame();
}

void CGears2Minigame::PerformSkip()
{
    // Let go first, so that a gear in the hand goes to its skip pin too.
    LetGoHeldGears();
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears)
        if (std::shared_ptr<CGear2Pin> pin = gear->GetSkipAttachPin())
            gear->AttachToPin(pin, true);
    RebuildMeshing();
    FinishMinigame();
}

void CGears2Minigame::Destroy()
{
    CBaseMinigame::Destroy();
    m_Gears.clear();
    m_Drivers.clear();
    m_Pins.clear();
}

void CGears2Minigame::OnMinigameStart()
{
    CBaseMinigame::OnMinigameStart();
    std::shared_ptr<CParticleEffect2D> highlight = m_SelectedGearHighlight.Get();
    if (!highlight)
        return;
    // Every start adds a copy; earlier ones are not looked for.
    for (const std::shared_ptr<CGear2Object>& gear : m_Gears)
        if (std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(gear, highlight)) {
            copy->SetPosition(vec2{0.0f, 0.0f});
            copy->SetName(CGear2Object::kSelectionFxName);
        }
}

} // namespace Kelvo
