// Where a dropped gear goes: onto the nearest pin that takes it and leaves
// room for it, pushing off a gear already there when the drop allows it, or
// into the nearest put-down area; and the marker over a touch-held gear.
#include "minigames/library/gears_on_pins/Gears2Minigame.h"

#include "core/engine/interface/IMesk.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/gears_on_pins/Gear2Object.h"
#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "scenario/BaseScene2D.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

constexpr float kFarAway = 100000.0f;
// Gears may overlap by this share of the smaller radius.
constexpr float kOverlapAllowance = 0.25f;

std::shared_ptr<IInput> InputService()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    return core ? core->GetInput() : nullptr;
}

} // namespace

bool CGears2Minigame::TryAttachGear(const std::shared_ptr<CGear2Object>& gear, const vec2& point,
                                    SGrabGestureEventInfo* record)
{
    std::shared_ptr<CBaseScene2D> scene = FindScene();
    if (!scene || !gear)
        return false;
    const vec2 dropAt = scene->SceneToScreen(point);
    const float radius = ScreenRadius(*scene, *gear);

    // Without pins the tests measure from the drop point and the gear
    // leaves whatever pin it named.
    std::shared_ptr<CGear2Pin> target;
    vec2 targetAt = dropAt;
    if (m_UsePins) {
        float best = kFarAway;
        for (const std::shared_ptr<CGear2Pin>& pin : m_Pins) {
            if (!pin->IsInputEnabled())
                continue;
            const float d = vec2::Distance(dropAt, scene->SceneToScreen(pin->GetGlobalPosition()));
            if (d < best && d < radius && (gear->GetBitMask() & pin->GetAllowedGearsMask()) != 0) {
                target = pin;
                best = d;
            }
        }
        if (!target) {
            gear->FireActionList("OnAttachFailed");
            return false;
        }
        gear->SetGlobalPosition(target->GetGlobalPosition());
        targetAt = scene->SceneToScreen(target->GetGlobalPosition());
    }

    std::shared_ptr<CGear2Object> occupant;
    for (const std::shared_ptr<CGear2Object>& other : m_Gears) {
        if (other == gear)
            continue;
        // A locked gear cannot be picked up, so it is not pushed off either:
        // it blocks its pin like any gear there.
        if (record && target && other->GetAttachedPin() == target && !other->IsLocked()) {
            occupant = other;
            continue;
        }
        const float d = vec2::Distance(targetAt, scene->SceneToScreen(other->GetGlobalPosition()));
        const float otherRadius = ScreenRadius(*scene, *other);
        const float allowance = std::min(radius, otherRadius) * kOverlapAllowance;
        if (d - (otherRadius + radius) < -allowance && other->GetAttachedPin()) {
            gear->FireActionList("OnAttachFailed");
            return false;
        }
    }

    // No pin but its own may lie under the gear.
    if (target)
        for (const std::shared_ptr<CGear2Pin>& pin : m_Pins)
            if (pin != target && vec2::Distance(scene->SceneToScreen(pin->GetGlobalPosition()), targetAt) < radius) {
                gear->FireActionList("OnAttachFailed");
                return false;
            }

    if (occupant) {
        occupant->SetReturnPosition(gear->GetReturnPosition());
        occupant->SetAttachedPinOnly(gear->GetAttachedPin());
        occupant->SetHandedOver();
        std::shared_ptr<IInput> input = InputService();
        if (input && input->HasTouch()) {
            if (!TryAttachGear(occupant, occupant->GetReturnPosition(), nullptr))
                PutDownGear(occupant, occupant->GetReturnPosition(), true);
        } else if (std::shared_ptr<IWidgetsInputManager> widgets = input ? input->GetWidgetsInputManager() : nullptr) {
            // The pointer carries the pushed-off gear on.
            widgets->StartTracking(occupant);
        }
    }

    gear->AttachToPin(target, true);
    RebuildMeshing();
    return true;
}

bool CGears2Minigame::PutDownGear(const std::shared_ptr<CGear2Object>& gear, const vec2& point, bool force)
{
    std::shared_ptr<CBaseScene2D> scene = FindScene();
    if (!scene || !gear)
        return false;
    const vec2 dropAt = scene->SceneToScreen(point);
    // The areas are measured in the scene: so is the gear's clearance.
    const float radius = gear->GetDrawnRadius();

    std::shared_ptr<CGear2PutDownArea> best;
    vec2 bestCentre;
    vec2 bestSize;
    float bestLength = std::numeric_limits<float>::infinity();
    for (const std::shared_ptr<CGear2PutDownArea>& area : m_PutDownAreas) {
        const vec2 centre = area->GetGlobalPosition();
        const vec2 offset = centre - dropAt;
        const vec2 size = scene->ScreenToSceneVector(vec2{area->GetWidth(), area->GetHeight()});
        const bool near = std::fabs(offset.x) < size.x / 2.0f + radius && std::fabs(offset.y) < size.y / 2.0f + radius;
        if (!near && !force)
            continue;
        const float length = offset.Length();
        if (length < bestLength) {
            best = area;
            bestCentre = centre;
            bestSize = size;
            bestLength = length;
        }
    }
    if (!best) {
        gear->FireActionList("OnAttachFailed");
        return false;
    }

    // Inside the area shrunk by the radius; an area narrower than the gear
    // takes it at its far side.
    auto clampAxis = [radius](float centre, float size, float at) {
        if (centre + size / 2.0f - radius < at)
            return centre + size / 2.0f - radius;
        if (centre - size / 2.0f + radius > at)
            return centre - size / 2.0f + radius;
        return at;
    };
    const vec2 placed{clampAxis(bestCentre.x, bestSize.x, point.x), clampAxis(bestCentre.y, bestSize.y, point.y)};
    gear->PlaceInArea(best, placed);
    RebuildMeshing();
    return true;
}

void CGears2Minigame::ShowSelection(const std::shared_ptr<CGear2Object>& gear)
{
    std::shared_ptr<CWidget> marker = m_Selection.Get();
    if (!marker || !gear)
        return;
    marker->SetGlobalPosition(gear->GetGlobalPosition());
    marker->SetVisible(true);
    if (!m_ScaleSelection)
        return;
    const float width = std::clamp(marker->GetWidth(), 0.1f, 10000.0f);
    const float height = std::clamp(marker->GetHeight(), 0.1f, 10000.0f);
    marker->SetScale(vec2{gear->GetWidth() / width, gear->GetHeight() / height});
}

void CGears2Minigame::HideSelection()
{
    if (std::shared_ptr<CWidget> marker = m_Selection.Get())
        marker->SetVisible(false);
}

} // namespace Kelvo
