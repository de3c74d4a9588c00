#include "game/hidden_object/HOEffects.h"

#include "core/hierarchy/IHierarchy.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "scenario/Object2DSinFlight.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"

#include <cmath>

namespace Kelvo {

namespace {

// A shown, untouchable copy of the item, found and in the list, that no
// scene counts.
std::shared_ptr<CHOItemBase> MakeFlyingCopy(const std::shared_ptr<CHOItemBase>& item,
                                            const std::shared_ptr<CHierarchyObject>& parent)
{
    std::shared_ptr<IHierarchy> map = item->GetHierarchy();
    auto copy = std::dynamic_pointer_cast<CHOItemBase>(map ? map->CloneObject(item, parent, nullptr) : nullptr);
    if (!copy)
        return {};
    copy->BecomeFlyingCopy();
    copy->SetGlobalPosition(item->GetGlobalPosition());
    return copy;
}

void RemoveFromMap(const std::shared_ptr<CHierarchyObject>& object)
{
    if (std::shared_ptr<IHierarchy> map = object ? object->GetHierarchy() : nullptr)
        map->RemoveObject(object);
}

} // namespace

bool CHOEffects::PlayItemFoundEffects(const std::shared_ptr<CHOItemBase>& item,
                                      const std::shared_ptr<CRttiClass>& callbackTarget,
                                      const std::string& callbackName, bool onHitmap)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list || !item)
        return false;
    if (std::shared_ptr<CParticleEffect2D> burst = CreateParticleEffect2D(list, list->GetInvItemFoundFX().Get())) {
        burst->SetGlobalPosition(item->GetHintPosition());
        burst->SetDestroyOnStop(true);
        burst->Play();
    }
    std::shared_ptr<CHOInstance> instance = item->GetHOInstance();
    if (instance && !instance->IsShowItemEffects())
        return false;

    const bool toList = list->IsItemFlyToInventory();
    std::shared_ptr<CHierarchyObject> parent = toList ? GetFoundItemsParent() : item->GetParentScene();
    std::shared_ptr<CScenario> scenario = CloneScenario(list->GetItemFoundScenario().Get(), parent);
    if (!scenario)
        return false;
    std::shared_ptr<CHOItemBase> copy = MakeFlyingCopy(item, parent);
    if (!copy) {
        RemoveFromMap(scenario);
        return false;
    }

    const vec2 target = list->GlobalToLocal(item->GetHintPosition(), false);
    if (toList && list->IsCurvedFlight()) {
        const vec2 start = list->GlobalToLocal(copy->GetGlobalPosition(), false);
        scenario->UpdateDuration();
        // The wave bends to the same side whichever way the item flies.
        const float side = target.x - start.x < 0.0f ? 1.0f : -1.0f;
        const vec2 way = target - start;
        const float amplitude = std::sqrt(way.x * way.x + way.y * way.y) * 0.25f * side;
        copy->StartFlight(start, target, scenario->GetDuration(), false, 0,
                          std::make_shared<CObject2DSinFlight>(amplitude, 1));
        // The stand-in the scenario was authored on has no place in play.
        if (std::shared_ptr<CTrack> first = scenario->GetTrack(0))
            if (std::shared_ptr<CHierarchyObject> standIn = first->GetTargetObject();
                standIn && standIn != item && standIn != copy)
                RemoveFromMap(standIn);
    } else if (toList) {
        SetScenarioPosition(scenario, target, false);
    }
    item->Hide();
    const bool result = PlayScenarioOn(scenario, copy, callbackTarget, callbackName);
    if (!result && !scenario->IsPlaying()) {
        // Nothing will report the item: the caller ends its way at once.
        RemoveFromMap(scenario);
        RemoveFromMap(copy);
    }

    if (std::shared_ptr<CParticleEffect2D> trail = CreateParticleEffect2D(parent, list->GetFlyingParticle().Get())) {
        trail->MoveUpInParent();
        if (onHitmap) {
            const vec2 size{item->GetWidth(), item->GetHeight()};
            trail->SetPosition(trail->GlobalToParent(item->LocalToGlobal(size * 0.5f, true), false));
            trail->SetGlobalRotation(item->GetGlobalRotation());
            trail->SetGenMapName(item->GetHitmapFile());
            trail->SetGenMapSize(size);
        } else {
            trail->SetGlobalPosition(item->GetGlobalPosition());
        }
        trail->SetLooped(false);
        trail->SetDestroyOnStop(true);
        trail->Play();
    }

    if (std::shared_ptr<CScenario> flight = CloneScenario(list->GetFlightScenario().Get(), parent)) {
        SetScenarioPosition(flight, list->GlobalToLocal(item->GetGlobalPosition(), false), true);
        SetScenarioPosition(flight, target, false);
        flight->Play();
    }
    return result;
}

} // namespace Kelvo
