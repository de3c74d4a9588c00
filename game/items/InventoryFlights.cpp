// CInventory: the item flights between the location, the new-object window,
// the hand and the slots. Each flight is an object of its own below a
// flight root; the inventory keeps no link to it.
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/FreeNameMove.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/items/HeldItemViews.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemFlight.h"
#include "game/objects/HUD.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/IScene2DProject.h"

#include <string>

namespace Kelvo {

namespace {

constexpr const char* kFlightNamePrefix = "____ITEM__FLIGHT__";
constexpr int kFlightNameTries = 100;
const vec2 kScreenCentre{512.0f, 384.0f};
// Where a pick-up without a source comes from: the bottom left corner.
const vec2 kNoSourceStart{0.0f, 768.0f};

vec2 GlobalPositionOr(const std::shared_ptr<CHierarchyObject2D>& object, const vec2& fallback)
{
    return object ? object->GetGlobalPosition() : fallback;
}

std::shared_ptr<CInventorySlot> SlotOf(const std::shared_ptr<CItem>& item)
{
    return item ? std::dynamic_pointer_cast<CInventorySlot>(item->GetInventorySlot()) : nullptr;
}

vec2 PointerPosition()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->GetPointerPosition() : vec2{0.0f, 0.0f};
}

} // namespace

vec2 CInventory::GetPausePosition()
{
    return GlobalPositionOr(m_PausePosition.Get(), kScreenCentre);
}

vec2 CInventory::GetPanelStartPosition()
{
    return GlobalPositionOr(m_PanelStartPosition.Get(), kScreenCentre);
}

std::shared_ptr<CParticleEffect2D> CInventory::GetFlightParticle()
{
    return std::dynamic_pointer_cast<CParticleEffect2D>(m_Particle.Get());
}

vec2 CInventory::GetDropStartPosition()
{
    switch (m_ViewMode) {
    case HELD_VIEW_DRAG_PANEL:
    case HELD_VIEW_CURSOR: {
        vec2 at = PointerPosition();
        if (std::shared_ptr<CItem> held = GetHeldCItem())
            at = at - held->GetHotspotOffset();
        return at;
    }
    case HELD_VIEW_OTHER_DRAG_PANEL:
        return GlobalPositionOr(m_DragPanel, {0.0f, 0.0f});
    case HELD_VIEW_GRABBED_ICON: {
        std::shared_ptr<IGrabbedItemIcon> icon = GetGrabbedItemIcon();
        return GlobalPositionOr(icon ? icon->GetIconObject() : nullptr, {0.0f, 0.0f});
    }
    default:
        return {0.0f, 0.0f};
    }
}

std::shared_ptr<CItemFlight> CInventory::CreateItemFlight(const std::shared_ptr<CItem>& item)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return {};
    std::shared_ptr<CHierarchyObject> parent =
        !item || item->IsCollectable() ? GetItemFlightRoot() : GetStaticItemFlightRoot();
    if (!parent)
        parent = CHUD::GetInstance();
    if (!parent)
        parent = GetSelf();
    // Flights started together take the next free number; after all misses
    // the last name is taken even though a sibling bears it.
    std::string name;
    for (int n = 0; n < kFlightNameTries; ++n) {
        name = kFlightNamePrefix + std::to_string(n) + "__";
        if (!parent->FindChild(name))
            break;
    }
    return std::dynamic_pointer_cast<CItemFlight>(map->CreateObjectEx(name, "CItemFlight", parent));
}

void CInventory::ApplyFlightSpeed(CItemFlight& flight)
{
    flight.SetSpeedSinMultiplier(m_FlightSpeedSinMultiplier);
    flight.SetMinFlightTime(m_MinFlightTime);
    flight.SetAverageSpeed(m_AverageFlightSpeed);
}

void CInventory::ApplyRequestTexture(CItemFlight& flight, const SPickUpRequest& request)
{
    if ((request.m_Flags & PICKUP_CUSTOM_TEXTURE) != 0)
        flight.SetTextureName(request.m_Texture);
}

void CInventory::CarryWithTrail(CItemFlight& flight, const std::shared_ptr<CItem>& item)
{
    flight.SetItem(item, false);
    flight.SetParticleFollows(true);
    flight.SetParticle(GetFlightParticle());
}

void CInventory::StartPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    std::shared_ptr<CInventorySlot> slot = SlotOf(item);
    std::shared_ptr<CItemFlight> flight = slot ? CreateItemFlight(item) : nullptr;
    if (!flight)
        return;
    auto source = std::dynamic_pointer_cast<CHierarchyObject2D>(request.m_Object);
    flight->SetStartScale({m_FlightStartScale, m_FlightStartScale});
    ApplyFlightSpeed(*flight);
    flight->SetStartPosition(GlobalPositionOr(source, kNoSourceStart));
    flight->SetStartRotation(source ? source->GetGlobalRotation() : 0.0f);
    CarryWithTrail(*flight, item);
    flight->AddPointWaypoint(GetPausePosition(), 1.0f, 1.0f, m_PauseTime);
    const vec2 fit = slot->GetItemFitScale(item);
    flight->AddObjectWaypoint(slot, fit.x, fit.y, 0.0f);
    flight->Start();
    ApplyRequestTexture(*flight, request);
}

void CInventory::StartPanelPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request,
                                        std::optional<vec2> origin)
{
    std::shared_ptr<CInventorySlot> slot = SlotOf(item);
    std::shared_ptr<CItemFlight> flight = slot ? CreateItemFlight(item) : nullptr;
    if (!flight)
        return;
    flight->SetStartScale({1.0f, 1.0f});
    ApplyFlightSpeed(*flight);
    flight->SetStartPosition(origin ? *origin : GetPanelStartPosition());
    CarryWithTrail(*flight, item);
    const vec2 fit = slot->GetItemFitScale(item);
    flight->AddObjectWaypoint(slot, fit.x, fit.y, 0.0f);
    flight->Start();
    ApplyRequestTexture(*flight, request);
    flight->SetName(flight->GetName() + item->GetName());
    std::shared_ptr<CHierarchyObject> root = flight->GetParent();
    if (std::shared_ptr<CHierarchyObject> above = root ? root->GetParent() : nullptr)
        MoveUnderFreeName(flight, above, true);
}

void CInventory::FlyItemToSlot(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    if (!item || item->GetObjectState() <= ITEM_STATE_IN_WORLD)
        return;
    std::shared_ptr<CInventorySlot> slot = SlotOf(item);
    std::shared_ptr<CItemFlight> flight = slot ? CreateItemFlight(item) : nullptr;
    if (!flight)
        return;
    flight->SetItem(item, true);
    flight->SetStartScale({1.0f, 1.0f});
    ApplyFlightSpeed(*flight);
    flight->SetStartPosition((request.m_Flags & PICKUP_FROM_CURSOR) != 0 ? PointerPosition()
                                                                           : GetDropStartPosition());
    flight->SetParticle(GetFlightParticle());
    flight->AddObjectWaypoint(slot, 1.0f, 1.0f, 0.0f);
    flight->Start();
    ApplyRequestTexture(*flight, request);
    flight->ConnectTrigger("OnFinished", LockSelf(), "OnDropAnimEnded");
}

void CInventory::ReturnItemToMap(const std::shared_ptr<CItem>& item)
{
    if (!item || item->GetObjectState() <= ITEM_STATE_IN_WORLD)
        return;
    std::shared_ptr<CItemFlight> flight = CreateItemFlight(item);
    if (!flight)
        return;
    auto project = std::dynamic_pointer_cast<IScene2DProject>(GetOwnerProject());
    const bool overridden = project && project->IsSceneDeformationOverridden();
    vec2 scale = ItemToInventoryScale(item, overridden && item->IsCollectable());
    if (!item->IsCollectable())
        scale = ComputeParentScaleCompensation(flight, scale);
    flight->SetItem(item, true);
    flight->SetStartScale(scale);
    ApplyFlightSpeed(*flight);
    flight->SetStartPosition(GetDropStartPosition());
    flight->SetParticle(GetFlightParticle());
    flight->AddObjectWaypoint(item->GetOwnerObject(), scale.x, scale.y, 0.0f);
    flight->Start();
    flight->ConnectTrigger("OnFinished", item, "OnReturnedToMap");
}

} // namespace Kelvo
