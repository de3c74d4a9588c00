#include "minigames/library/collection_a/SeparateMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "scenario/Scenario.h"

namespace Kelvo {

namespace {

// A scattered object lands up to this many pixels left of and above its attractor.
constexpr int kScatterSpread = 20;
// The settle's frames, and how many it plays at most.
constexpr float kSettleStep = 1.0f / 60.0f;
constexpr int kMaxSettleFrames = 60 * 120;
// Before the looks' fades (at 0), which the settle plays itself.
constexpr float kDriftBusyKey = -1.0f;
// An object held against the rim moves less than this in a frame.
constexpr float kStillDistance = 0.01f;

bool IsLookFading(const std::shared_ptr<CPanel>& look)
{
    return look && look->IsFading();
}

} // namespace

KELVO_REGISTER_CLASS(CSeparateMinigame, 0)

bool CSeparateMinigame::DeclareClass(CClassDeclaration<CSeparateMinigame>& c)
{
    using C = CSeparateMinigame;
    c.Field<&C::m_GroupingObjects>("Grouping Objects");
    c.Field<&C::m_FloatingObjects>("Floating Objects");
    c.Field<&C::m_AreaObject>("Area Object");
    c.Field<&C::m_SeparatedScenario>("Separated Scenario");
    c.Field<&C::m_SeparateTime>("Separate Time");
    c.Field<&C::m_FloatSpeed>("Float Speed");
    c.Field<&C::m_UserDragSpeed>("User Drag Speed");
    c.Function("ScenarioFinished", &C::ScenarioFinished);
    return true;
}

vec2 CSeparateMinigame::GetAttractionDirection(const vec2& point) const
{
    vec2 direction;
    float best = 0.0f;
    for (const reference_ptr<CSeparateMGGroupingObject>& entry : m_GroupingObjects) {
        std::shared_ptr<CSeparateMGGroupingObject> attractor = entry.Get();
        if (!attractor)
            continue;
        const vec2 place = attractor->GetGlobalPosition();
        const float ratio = attractor->GetAttractionStrength() / vec2::Distance(point, place);
        if (ratio > best) {
            direction = place - point;
            best = ratio;
        }
    }
    return direction;
}

vec2 CSeparateMinigame::GetFloatStep(const vec2& point, float seconds) const
{
    return point + GetAttractionDirection(point).Normalize() * (seconds * m_FloatSpeed);
}

void CSeparateMinigame::KeepInsideArea(const std::shared_ptr<CSeparateMGFloatingObject>& object) const
{
    std::shared_ptr<CSeparateMGGameArea> area = m_AreaObject.Get();
    if (!area || !object)
        return;
    const vec2 position = object->GetGlobalPosition();
    if (area->ContainsCircle(position.x, position.y, object->GetRadius()))
        return;
    const vec2 centre = area->GetGlobalPosition();
    const float distance = vec2::Distance(position, centre);
    const vec2 inward = (centre - position).Normalize();
    object->SetGlobalPosition(position + inward * (distance - area->GetRadius() + object->GetRadius()));
}

bool CSeparateMinigame::IsFreePosition(const std::shared_ptr<CSeparateMGFloatingObject>& object) const
{
    if (!object)
        return true;
    const vec2 position = object->GetGlobalPosition();
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects) {
        std::shared_ptr<CSeparateMGFloatingObject> other = entry.Get();
        if (!other || other == object)
            continue;
        if (vec2::Distance(position, other->GetGlobalPosition()) < object->GetRadius() + other->GetRadius())
            return false;
    }
    return true;
}

bool CSeparateMinigame::AreAllSeparated() const
{
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects)
        if (std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get(); object && !object->IsSeparated())
            return false;
    return true;
}

void CSeparateMinigame::OnObjectSeparated()
{
    if (!AreAllSeparated())
        return;
    std::shared_ptr<CScenario> scenario = m_SeparatedScenario.Get();
    if (!scenario) {
        FinishMinigame();
        return;
    }
    // Carries on forward from where the scenario stands.
    const float time = scenario->GetTime();
    scenario->SetDirection(true);
    if (!scenario->IsPlaying())
        scenario->Play();
    scenario->SetTime(time);
}

void CSeparateMinigame::PlayScenarioBackward()
{
    std::shared_ptr<CScenario> scenario = m_SeparatedScenario.Get();
    if (!scenario)
        return;
    // At its start and still, it has nothing to wind back: an object grouped
    // again before the board was ever all apart.
    const float time = scenario->GetTime();
    if (!scenario->IsPlaying() && time <= 0.0f)
        return;
    scenario->SetDirection(false);
    if (!scenario->IsPlaying())
        scenario->Play();
    scenario->SetTime(time);
}

void CSeparateMinigame::SkipScenarioToEnd()
{
    std::shared_ptr<CScenario> scenario = m_SeparatedScenario.Get();
    if (!scenario) {
        FinishMinigame();
        return;
    }
    // Wound after the start: a forward start rewinds to the beginning.
    scenario->SetDirection(true);
    if (!scenario->IsPlaying())
        scenario->Play();
    scenario->SetTime(scenario->GetDuration());
}

void CSeparateMinigame::ScenarioFinished(const SEventCallInfo&)
{
    if (AreAllSeparated())
        FinishMinigame();
}

void CSeparateMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        InitMinigame();
}

std::shared_ptr<CPanel> CSeparateMinigame::MakeFader(const std::shared_ptr<CSeparateMGFloatingObject>& object,
                                                     const char* name)
{
    if (auto earlier = std::dynamic_pointer_cast<CPanel>(object->FindChild(name)))
        return earlier;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map ? std::dynamic_pointer_cast<CPanel>(map->CreateObjectEx(name, "CPanel", object)) : nullptr;
}

void CSeparateMinigame::LinkObjects()
{
    std::shared_ptr<CSeparateMinigame> self = SelfAs<CSeparateMinigame>();
    if (std::shared_ptr<CScenario> scenario = m_SeparatedScenario.Get())
        if (auto definition = scenario->GetTypeInfo()->FindTriggerDef("OnEnd"))
            scenario->ConnectTriggerOnceByDef(definition, self, "ScenarioFinished");
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects) {
        if (std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get()) {
            object->SetMinigame(self);
            object->SetDragSpeed(m_UserDragSpeed);
        }
    }
}

void CSeparateMinigame::OnMapEnteredInPlay()
{
    LinkObjects();
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects)
        if (std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get())
            object->RelinkLooks();
}

void CSeparateMinigame::OnMinigameStart()
{
    LinkObjects();
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects) {
        std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get();
        if (!object)
            continue;
        object->SetTextureName("");
        object->SetAlphaBlendMode(1);
        if (std::shared_ptr<CPanel> separated = MakeFader(object, CSeparateMGFloatingObject::kSeparatedFaderName)) {
            separated->SetTextureName(object->GetSeparatedTexture());
            separated->SetFrameAtTime(m_SeparateTime);
            separated->SetAlphaBlendMode(1);
            separated->SetPivotInCenter(true);
            separated->SetWidth(object->GetWidth());
            separated->SetHeight(object->GetHeight());
            separated->SetAlpha(0.0f);
            separated->SetPosition(vec2());
            separated->SetNoInput(true);
            object->SetSeparatedFader(separated);
        }
        const bool reused = object->FindChild(CSeparateMGFloatingObject::kGroupedFaderName) != nullptr;
        if (std::shared_ptr<CPanel> grouped = MakeFader(object, CSeparateMGFloatingObject::kGroupedFaderName)) {
            grouped->SetTextureName(object->GetGroupedTexture());
            grouped->SetFrameAtTime(m_SeparateTime);
            grouped->SetAlphaBlendMode(1);
            grouped->SetWidth(object->GetWidth());
            grouped->SetHeight(object->GetHeight());
            grouped->SetPivotInCenter(true);
            grouped->SetPosition(vec2());
            grouped->SetNoInput(true);
            // A look kept from an earlier start shows grouped again, as a new one would.
            if (reused) {
                grouped->SetAlpha(1.0f);
                grouped->SetVisible(true);
            }
            object->SetGroupedFader(grouped);
        }
    }
    // Scattered when first met: a room may start it again on every entering,
    // and the objects stand where the player left them.
    if (IsFirstTimeStarted())
        ResetMinigame();
}

void CSeparateMinigame::ResetMinigame()
{
    bool anyAttractor = false;
    for (const reference_ptr<CSeparateMGGroupingObject>& entry : m_GroupingObjects)
        anyAttractor = anyAttractor || entry.Get() != nullptr;
    if (!anyAttractor)
        return;
    const uint32_t attractors = static_cast<uint32_t>(m_GroupingObjects.size());
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects) {
        std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get();
        if (!object)
            continue;
        const uint32_t j = static_cast<uint32_t>(NextRandom()) % attractors;
        const int a = NextRandom() % kScatterSpread;
        const int b = NextRandom() % kScatterSpread;
        // -1 or 0: on the attractor, or left of and above it.
        const int k = NextRandom() % 2 - 1;
        std::shared_ptr<CSeparateMGGroupingObject> attractor = m_GroupingObjects[j].Get();
        if (!attractor)
            continue;
        const vec2 place = attractor->GetGlobalPosition();
        object->SetGlobalPosition(vec2(place.x + static_cast<float>(k * a), place.y + static_cast<float>(k * b)));
        KeepInsideArea(object);
    }
}

bool CSeparateMinigame::IsDriftAtRest() const
{
    if (!(m_FloatSpeed > 0.0f))
        return true;
    const float step = m_FloatSpeed * kSettleStep;
    std::shared_ptr<CSeparateMGGameArea> area = m_AreaObject.Get();
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects) {
        std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get();
        if (!object)
            continue;
        if (object->IsDragged())
            return false;
        const vec2 at = object->GetGlobalPosition();
        // Within a step of its attractor it swings about it for good.
        if (GetAttractionDirection(at).Length() <= step)
            continue;
        vec2 next = GetFloatStep(at, kSettleStep);
        if (area && !area->ContainsCircle(next.x, next.y, object->GetRadius())) {
            const vec2 centre = area->GetGlobalPosition();
            const float distance = vec2::Distance(next, centre);
            next = next + (centre - next).Normalize() * (distance - area->GetRadius() + object->GetRadius());
        }
        if (vec2::Distance(next, at) >= kStillDistance)
            return false;
    }
    return true;
}

bool CSeparateMinigame::IsMarking() const
{
    if (std::shared_ptr<CScenario> scenario = m_SeparatedScenario.Get(); scenario && scenario->IsPlaying())
        return true;
    for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects)
        if (std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get())
            if (IsLookFading(object->GetSeparatedFader()) || IsLookFading(object->GetGroupedFader()))
                return true;
    return false;
}

bool CSeparateMinigame::IsBusy(float& key)
{
    if (IsActive() && IsMarking() && !IsDriftAtRest()) {
        key = kDriftBusyKey;
        return true;
    }
    return CBaseMinigame::IsBusy(key);
}

void CSeparateMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    // Ended at once, a look's fade would mark an object the drift is about to
    // push into another, and a save or a leave would win a board the player
    // has not separated: the objects and their looks play on as the next
    // frames would, with no hand on them.
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    std::shared_ptr<CScenario> scenario = m_SeparatedScenario.Get();
    // A scenario below an object plays on with the object's own update.
    bool scenarioBelow = false;
    for (auto at = scenario ? scenario->GetParent() : nullptr; at && !scenarioBelow; at = at->GetParent())
        scenarioBelow = std::dynamic_pointer_cast<CSeparateMGFloatingObject>(at) != nullptr;
    for (int frame = 0; frame < kMaxSettleFrames && IsActive() && IsMarking() && !IsDriftAtRest(); ++frame) {
        for (const reference_ptr<CSeparateMGFloatingObject>& entry : m_FloatingObjects)
            if (std::shared_ptr<CSeparateMGFloatingObject> object = entry.Get())
                object->Update(kSettleStep);
        if (scenario && !scenarioBelow && scenario->IsPlaying())
            scenario->Update(kSettleStep);
    }
}

void CSeparateMinigame::PerformSkip()
{
    CBaseMinigame::PerformSkip();
    SkipScenarioToEnd();
    FinishMinigame();
}

} // namespace Kelvo
