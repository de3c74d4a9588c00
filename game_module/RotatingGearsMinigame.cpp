#include "game_module/RotatingGearsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CRotatingGears_Gear, 0)
KELVO_REGISTER_CLASS(CRotatingGearsMinigame, 0)

namespace {

// A gear may stand this much closer to a neighbour than their radii add up to: the teeth mesh.
constexpr float kToothOverlap = 20.0f;
constexpr float kSkipMoveSeconds = 1.0f;
const char* const kGrabEvents[] = {"OnGrabStart", "OnGrabEnd", "OnGrabCancel"};

float Distance(const vec2& a, const vec2& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

bool SamePlace(const vec2& a, const vec2& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

// ---- gear ----

bool CRotatingGears_Gear::DeclareClass(CClassDeclaration<CRotatingGears_Gear>& c)
{
    using C = CRotatingGears_Gear;
    c.Group("Gear");
    c.Field<&C::m_PreviousGear>("Previous Gear").Describe("The one, that are drifted by the current one.");
    c.Field<&C::m_IsLocked>("Is Locked").Describe("Check if the gear is locked up to a position.");
    c.Field<&C::m_AllowIntersection>("Allow Intersection")
        .Describe("Check for fake gears (that aren't suppose to be visible).");
    c.Group("");
    return true;
}

std::shared_ptr<CScenario> CRotatingGears_Gear::GetFirstScenario()
{
    std::vector<std::shared_ptr<CScenario>> scenarios;
    CollectDescendants(scenarios);
    return scenarios.empty() ? nullptr : scenarios.front();
}

bool CRotatingGears_Gear::IsTurning()
{
    std::shared_ptr<CScenario> scenario = GetFirstScenario();
    return scenario && scenario->IsPlaying();
}

void CRotatingGears_Gear::SetRotation(bool play, bool forward)
{
    std::vector<std::shared_ptr<CScenario>> scenarios;
    CollectDescendants(scenarios);
    for (const std::shared_ptr<CScenario>& scenario : scenarios) {
        scenario->SetAutoLoop(true);
        if (!play)
            scenario->Stop();
        else if (forward)
            scenario->PlayForward();
        else
            scenario->PlayBackward();
    }
}

bool CRotatingGears_Gear::StartByPreviousGear()
{
    std::shared_ptr<CScenario> scenario = GetFirstScenario();
    if (!scenario)
        return true;
    std::shared_ptr<CRotatingGears_Gear> previous = GetPreviousGear();
    std::shared_ptr<CScenario> driver = previous ? previous->GetFirstScenario() : nullptr;
    if (driver && driver->IsForwardDirection())
        scenario->PlayBackward();
    else
        scenario->PlayForward();
    scenario->SetAutoLoop(true);
    return true;
}

// ---- minigame ----

bool CRotatingGearsMinigame::DeclareClass(CClassDeclaration<CRotatingGearsMinigame>& c)
{
    using C = CRotatingGearsMinigame;
    c.Group("Rotating Gears Minigame");
    c.Field<&C::m_Home>("Home").Describe(
        "Parent (Group) including 'Widget' objects to be used to set up starting position.");
    c.Field<&C::m_Gears>("Gears").Describe("Parent (Panel) including main Panels with 'CRotatingGears_Gear' objects.");
    c.Field<&C::m_Solutions>("Solutions");
    c.Field<&C::m_FakeNodesParent>("Fake Nodes PARENT");
    c.Group("");
    c.EventField("OnIntersection").Describe("Fired when Gear is interfering with other one.");
    c.EventField("OnStartRotating");
    c.EventField("OnStopRotating");
    c.Function("OnGearGrabStart", &C::OnGearGrabStart);
    c.Function("OnGearGrabEnd", &C::OnGearGrabEnd);
    return true;
}

CRotatingGearsMinigame::GearPtr CRotatingGearsMinigame::GearAt(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_GearList.size() ? m_GearList[index] : nullptr;
}

void CRotatingGearsMinigame::InitMinigame()
{
    m_GearList.clear();
    for (const reference_ptr<CHierarchyObject2D>& entry : m_Gears)
        if (std::shared_ptr<CHierarchyObject2D> root = entry.Get())
            root->CollectDescendants(m_GearList);
    m_HomeList.clear();
    CollectWidgets(m_HomeList, m_Home.Get());
    m_FakeNodeList.clear();
    CollectWidgets(m_FakeNodeList, m_FakeNodesParent.Get());

    if (IsFirstTimeInitialized()) {
        m_FixedGearCount = 0;
        for (const GearPtr& gear : m_GearList) {
            if (gear->IsFixed())
                ++m_FixedGearCount;
            gear->SetSavedPosition(gear->GetPosition());
        }
        const std::shared_ptr<CRttiClass> self = LockSelf();
        for (const GearPtr& gear : m_GearList) {
            if (!gear->GetPreviousGear() || gear->IsLocked())
                continue;
            gear->SetPieceFlagB(true);
            gear->SetFollowDrag(true);
            gear->ConnectTriggerOnce("OnGrabStart", self, "OnGearGrabStart");
            gear->ConnectTriggerOnce("OnGrabEnd", self, "OnGearGrabEnd");
            gear->ConnectTriggerOnce("OnGrabCancel", self, "OnGearGrabEnd");
        }
        PlaceGearsAtHome();
    }

    for (const GearPtr& gear : m_GearList) {
        if (!gear->GetPreviousGear()) {
            gear->SetRotation(true, true);
            DriveChain(gear, true);
        }
        gear->SetLastPlace(gear->GetPosition());
    }
}

vec2 CRotatingGearsMinigame::GetHomePosition(int32_t number) const
{
    const int32_t homes = static_cast<int32_t>(m_HomeList.size());
    const int32_t loose = static_cast<int32_t>(m_GearList.size()) - m_FixedGearCount;
    // An empty tray or no loose gear gives no place to go to.
    if (homes <= 0 || loose <= 0)
        return vec2();
    const float d = static_cast<float>(homes) * (static_cast<float>(number) + 0.5f) / static_cast<float>(loose);
    const int32_t index = std::clamp(static_cast<int32_t>(d), 0, homes - 1);
    const std::shared_ptr<CWidget>& widget = m_HomeList[index];
    if (homes > loose)
        return widget->GetPosition();
    const float f = d - static_cast<float>(static_cast<int32_t>(d));
    const float width = widget->GetWidth();
    const float height = widget->GetHeight();
    if (width < height)
        return {0.5f * width, height * (f + 0.5f)};
    return {width * (f + 0.5f), 0.5f * height};
}

void CRotatingGearsMinigame::PlaceGearsAtHome()
{
    // Loose gears with an empty tray stay where they are.
    if (m_HomeList.empty())
        return;
    int32_t number = 0;
    for (const GearPtr& gear : m_GearList) {
        if (!gear->IsLoose())
            continue;
        const vec2 place = GetHomePosition(number++);
        gear->SetPosition(place);
        gear->SetLastPlace(place);
    }
}

int32_t CRotatingGearsMinigame::FindGearAt(const vec2& place) const
{
    for (size_t i = 0; i < m_GearList.size(); ++i)
        if (!m_GearList[i]->IsFake() && SamePlace(m_GearList[i]->GetPosition(), place))
            return static_cast<int32_t>(i);
    return -1;
}

bool CRotatingGearsMinigame::IntersectsOtherGear(const GearPtr& gear) const
{
    const vec2 place = gear->GetPosition();
    const float halfWidth = 0.5f * gear->GetWidth();
    return std::any_of(m_GearList.begin(), m_GearList.end(), [&](const GearPtr& other) {
        return other != gear && !other->IsFake() &&
               Distance(other->GetPosition(), place) < 0.5f * other->GetWidth() + halfWidth - kToothOverlap;
    });
}

vec2 CRotatingGearsMinigame::FindDropPosition(const GearPtr& gear) const
{
    const vec2 place = gear->GetPosition();
    const float radius = 0.5f * gear->GetWidth();
    for (const GearPtr& other : m_GearList)
        if (other->GetPreviousGear() && Distance(other->GetSavedPosition(), place) < radius)
            return other->GetSavedPosition();
    for (const std::shared_ptr<CWidget>& node : m_FakeNodeList)
        if (Distance(node->GetPosition(), place) < radius)
            return node->GetPosition();
    return gear->GetLastPlace();
}

int32_t CRotatingGearsMinigame::EvaluateGear(const GearPtr& gear) const
{
    if (!gear->GetPreviousGear())
        return 1;
    const vec2 place = gear->GetPosition();
    auto owner = std::find_if(m_GearList.begin(), m_GearList.end(),
                              [&](const GearPtr& other) { return SamePlace(other->GetSavedPosition(), place); });
    if (owner == m_GearList.end())
        return 0;
    const GearPtr& x = *owner;
    if (x->GetWidth() != gear->GetWidth() || x->GetHeight() != gear->GetHeight())
        return 0;
    GearPtr xDriver = x->GetPreviousGear();
    if (!xDriver)
        return 0;
    GearPtr z = GearAt(FindGearAt(xDriver->GetSavedPosition()));
    if (!z)
        return 0;
    // A gear without scenario never turns, and drives nothing.
    std::shared_ptr<CScenario> scenario = z->GetFirstScenario();
    if (!scenario)
        return 0;
    return (scenario->IsPlaying() ? 1 : 0) + (scenario->IsForwardDirection() ? 0 : 2);
}

bool CRotatingGearsMinigame::ApplyEvaluation(const GearPtr& gear, int32_t evaluation)
{
    const bool turns = (evaluation % 2) == 1;
    gear->SetRotation(turns, evaluation >= 2);
    return turns;
}

void CRotatingGearsMinigame::DriveChain(const GearPtr& gear, bool play)
{
    std::vector<const CRotatingGears_Gear*> driven;
    DriveChainOnce(gear, play, driven);
}

void CRotatingGearsMinigame::DriveChainOnce(const GearPtr& gear, bool play,
                                            std::vector<const CRotatingGears_Gear*>& driven)
{
    // A loop of drivers in the map would recurse without end: each gear is driven once per drive.
    if (std::find(driven.begin(), driven.end(), gear.get()) != driven.end())
        return;
    driven.push_back(gear.get());
    const vec2 place = gear->GetPosition();
    // A copy: the events of the scenarios may change the list.
    const std::vector<GearPtr> gears = m_GearList;
    for (const GearPtr& x : gears) {
        GearPtr previous = x->GetPreviousGear();
        if (!previous || !SamePlace(previous->GetSavedPosition(), place))
            continue;
        GearPtr y = GearAt(FindGearAt(x->GetSavedPosition()));
        if (!y)
            continue;
        if (!play) {
            y->SetRotation(false, true);
            DriveChainOnce(y, false, driven);
            continue;
        }
        const int32_t evaluation = EvaluateGear(y);
        if (evaluation == 1 || evaluation == 3) {
            y->SetRotation(true, evaluation == 3);
            DriveChainOnce(y, true, driven);
        } else {
            y->SetRotation(false, true);
        }
    }
}

void CRotatingGearsMinigame::OnGearGrabStart(const SEventCallInfo& call)
{
    auto gear = std::dynamic_pointer_cast<CRotatingGears_Gear>(call.m_Sender);
    if (!gear)
        return;
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    FireActionList("OnStopRotating");
    if (gear->IsTurning()) {
        gear->SetRotation(false, true);
        DriveChain(gear, false);
    }
}

void CRotatingGearsMinigame::OnGearGrabEnd(const SEventCallInfo& call)
{
    auto gear = std::dynamic_pointer_cast<CRotatingGears_Gear>(call.m_Sender);
    if (!gear)
        return;
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const vec2 drop = FindDropPosition(gear);
    gear->SetPosition(drop);
    if (IntersectsOtherGear(gear)) {
        FireActionList("OnIntersection");
        gear->SetPosition(gear->GetLastPlace());
        const int32_t evaluation = EvaluateGear(gear);
        if (evaluation != 0)
            DriveChain(gear, ApplyEvaluation(gear, evaluation));
        return;
    }
    gear->SetPosition(drop);
    gear->SetLastPlace(drop);
    const int32_t evaluation = EvaluateGear(gear);
    if (evaluation != 0) {
        const bool turns = ApplyEvaluation(gear, evaluation);
        if (turns)
            FireActionList("OnStartRotating");
        DriveChain(gear, turns);
    }
    DropHoldObject();
    CheckSolution();
}

void CRotatingGearsMinigame::CheckSolution()
{
    for (const reference_ptr<CRotatingGears_Gear>& entry : m_Solutions) {
        GearPtr gear = entry.Get();
        // An entry that does not resolve cannot turn: the puzzle stays unsolved.
        if (!gear || !gear->IsTurning())
            return;
    }
    FinishMinigame();
}

void CRotatingGearsMinigame::FinishMinigame()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::FinishMinigame();
    for (const char* event : kGrabEvents)
        RemoveTrigger(event);
    for (const GearPtr& gear : m_GearList) {
        gear->SetEnabled(false);
        gear->SetPieceFlagB(false);
        gear->SetFollowDrag(false);
    }
}

void CRotatingGearsMinigame::PerformSkip()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    DropHoldObject();
    const std::vector<GearPtr> gears = m_GearList;
    for (const GearPtr& gear : gears)
        MoveObjectGlobal(gear, LocalToGlobal(gear->GetSavedPosition(), true), kSkipMoveSeconds);
    for (const GearPtr& gear : gears)
        gear->StartByPreviousGear();
    FinishMinigame();
}

void CRotatingGearsMinigame::Destroy()
{
    m_Gears.clear();
    m_HomeList.clear();
    m_GearList.clear();
    m_FakeNodeList.clear();
    m_Solutions.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
