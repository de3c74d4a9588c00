#include "game/hidden_object/HintPresenter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/Property.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOMinigame.h"
#include "game/hidden_object/HintSystem.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Widget.h"
#include "game/map/GameMap.h"
#include "game/map/HighLight.h"
#include "game/map/MapHintSource.h"
#include "game/objects/Comment.h"
#include "game/objects/GameObject.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomScenes.h"
#include "game/zoom/ZoomSwitcher.h"
#include "logic/actions/MinigameTargets.h"
#include "scenario/BaseScene2D.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

namespace Kelvo {

namespace {

constexpr const char* kTempParentName = "HintTempObjectsParent";
// How long the scene takes to zoom back so the target is in view.
constexpr float kZoomResetTime = 0.25f;
constexpr float kWidgetFadeTime = 0.7f;

vec2 GlobalPositionOf(const std::shared_ptr<CHierarchyObject>& object)
{
    auto placed = std::dynamic_pointer_cast<CHierarchyObject2D>(object);
    return placed ? placed->GetGlobalPosition() : vec2{0.0f, 0.0f};
}

std::shared_ptr<CHierarchyObject2D> AnimatedObjectOf(const std::shared_ptr<CTrack>& track)
{
    return track ? std::dynamic_pointer_cast<CHierarchyObject2D>(track->GetTargetObject()) : nullptr;
}

// Only a track of the animated object's place may take a target's place as
// its keys; a scale or a colour track keeps its own.
bool AnimatesPosition(const std::shared_ptr<CTrack>& track)
{
    std::shared_ptr<IProperty> field = AnimatedObjectOf(track) ? track->FindProperty("Property", "") : nullptr;
    if (!field)
        return false;
    std::string animated;
    field->GetString(animated);
    constexpr std::string_view kPosition = "Position";
    return animated == kPosition || animated.ends_with(std::string(".") + std::string(kPosition));
}

// How far a span must move to lie inside the other; one longer than the
// other starts where the other starts.
float InwardShift(float low, float high, float from, float to)
{
    if (low < from || high - low >= to - from)
        return from - low;
    return high > to ? to - high : 0.0f;
}

// A mark at a target by the edge of the screen stands out of it: it moves in
// as far as it would stand out, so that the player sees it whole.
void KeepInView(CHierarchyObject2D& mark)
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(mark.GetParentScene());
    if (!scene)
        return;
    const SViewRect view = scene->GetViewRect();
    const float width = mark.GetWidth();
    const float height = mark.GetHeight();
    vec2 low = mark.LocalToGlobal({0.0f, 0.0f}, true);
    vec2 high = low;
    for (const vec2& corner : {vec2{width, 0.0f}, vec2{0.0f, height}, vec2{width, height}}) {
        const vec2 at = mark.LocalToGlobal(corner, true);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    const vec2 shift{InwardShift(low.x, high.x, view.topLeft.x, view.bottomRight.x),
                     InwardShift(low.y, high.y, view.topLeft.y, view.bottomRight.y)};
    if (shift.x != 0.0f || shift.y != 0.0f)
        mark.MoveByGlobal(shift);
}

void MoveHighlightTo(const std::shared_ptr<CHierarchyObject>& target)
{
    if (target)
        CHighLight::SetFlashlightTarget(GlobalPositionOf(target));
}

// The map hint's context: the game map shows its hint along the objects it names.
class CPathHintContext : public IMapHintContext
{
public:
    explicit CPathHintContext(CHintPresenter& presenter) : m_Presenter(presenter) {}
    void SetHintTarget(const std::shared_ptr<CHierarchyObject>& object) override
    {
        m_Presenter.PlayAlongPath({object});
    }

private:
    CHintPresenter& m_Presenter;
};

} // namespace

std::shared_ptr<CHierarchyObject> CHintPresenter::GetTempObjectsParent()
{
    if (std::shared_ptr<CHierarchyObject> parent = m_TempParent.Get())
        return parent;
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    if (!hud)
        return nullptr;
    std::shared_ptr<CHierarchyObject> holder = hud->GetParent() ? hud->GetParent() : hud;
    std::shared_ptr<CHierarchyObject> parent = holder->FindChild(kTempParentName);
    if (!parent)
        parent = holder->CreateChild("CHierarchyObject2D", kTempParentName);
    m_TempParent = reference_ptr<CHierarchyObject>(parent);
    return parent;
}

float CHintPresenter::PlayEffect(const reference_ptr<IHierarchyObject>& effect,
                                 const std::shared_ptr<CHierarchyObject>& target,
                                 const std::shared_ptr<CHierarchyObject>& source, float delay)
{
    if (!m_Floating) {
        PlayEffectInPlace(effect, target, nullptr);
        return 0.0f;
    }
    auto scenario = std::dynamic_pointer_cast<CScenario>(effect.Get());
    std::shared_ptr<CScenario> clone = scenario ? CloneScenario(scenario, GetTempObjectsParent()) : nullptr;
    if (!clone)
        return delay;
    std::shared_ptr<CTrack> track = clone->GetTrack(0);
    vec2 from{0.0f, 0.0f};
    vec2 to{0.0f, 0.0f};
    float arrival = 0.0f;
    const int keys = AnimatesPosition(track) ? static_cast<int>(track->GetKeyCount()) : 0;
    for (int i = 0; i < keys; ++i) {
        vec2 value;
        if (!track->GetKeyVec2(i, value))
            continue;
        if (i == 0) {
            if (source) {
                from = GlobalPositionOf(source);
                m_KeyFollowers.push_back({track, i, source});
            } else {
                from = value;
            }
            const std::shared_ptr<CHUD> hud = CHUD::GetInstance();
            const vec2 offset = hud ? hud->GetPosition() : vec2{0.0f, 0.0f};
            track->SetKeyVec2(i, {from.x + offset.x, from.y + offset.y});
            continue;
        }
        if (target) {
            to = GlobalPositionOf(target);
            m_KeyFollowers.push_back({track, i, target});
        } else if (std::shared_ptr<CHierarchyObject2D> animated = AnimatedObjectOf(track)) {
            to = animated->GlobalToParent({0.0f, 0.0f}, false);
        } else {
            to = {0.0f, 0.0f};
        }
        track->SetKeyVec2(i, to);
        if (i == 1)
            track->GetKeyTime(i, arrival);
    }
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const float flight =
        std::max(m_FloatingMinTime, m_FloatingSpeed > 0.0f ? distance / m_FloatingSpeed : m_FloatingMinTime);
    const float duration = clone->UpdateDuration();
    if (duration > 0.0f)
        arrival = arrival * flight / duration;
    clone->ScaleDuration(flight);
    clone->SetAutoDelete(true);
    ScheduleScenario(clone, delay);
    return arrival + delay;
}

std::shared_ptr<CHierarchyObject> CHintPresenter::PlayEffectInPlace(const reference_ptr<IHierarchyObject>& effect,
                                                                    const std::shared_ptr<CHierarchyObject>& target,
                                                                    const std::shared_ptr<CHierarchyObject>& parent)
{
    if (!CHintSystem::GetInstance())
        return nullptr;
    std::shared_ptr<CHierarchyObject> holder = parent ? parent : GetTempObjectsParent();
    std::shared_ptr<IHierarchyObject> authored = effect.Get();
    if (auto scenario = std::dynamic_pointer_cast<CScenario>(authored))
        return PlayScenarioOnTarget(scenario, target, holder);
    auto particles = std::dynamic_pointer_cast<CParticleEffect2D>(authored);
    if (!particles || !holder)
        return nullptr;
    std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(holder, particles);
    if (!copy)
        return nullptr;
    if (target)
        copy->SetGlobalPosition(GlobalPositionOf(target));
    copy->SetDestroyOnStop(true);
    copy->Play();
    return copy;
}

std::shared_ptr<CHierarchyObject> CHintPresenter::PlayScenarioOnTarget(const std::shared_ptr<CScenario>& scenario,
                                                                       const std::shared_ptr<CHierarchyObject>& target,
                                                                       const std::shared_ptr<CHierarchyObject>& parent)
{
    std::shared_ptr<CScenario> clone = parent ? CloneScenario(scenario, parent) : nullptr;
    if (!clone || !clone->GetTrack(0))
        return nullptr;
    clone->SetAutoDelete(true);
    if (std::shared_ptr<CHierarchyObject2D> animated = AnimatedObjectOf(clone->GetTrack(0)); target && animated)
        m_EffectFollowers.push_back({clone, target, animated});
    clone->Play();
    return clone;
}

void CHintPresenter::ScheduleScenario(const std::shared_ptr<CScenario>& scenario, float delay)
{
    if (!scenario)
        return;
    if (delay > 0.0f)
        m_Scheduled.push_back({scenario, delay});
    else
        scenario->Play();
}

void CHintPresenter::UpdateScheduled(float seconds)
{
    for (size_t i = m_Scheduled.size(); i-- > 0;) {
        SScheduled& record = m_Scheduled[i];
        record.m_Delay -= seconds;
        std::shared_ptr<CScenario> scenario = record.m_Scenario.lock();
        if (record.m_Delay <= 0.0f) {
            if (scenario)
                scenario->Play();
            m_Scheduled.erase(m_Scheduled.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!scenario) {
            m_Scheduled.erase(m_Scheduled.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CHintPresenter::UpdateFollowers()
{
    for (size_t i = m_KeyFollowers.size(); i-- > 0;) {
        const SKeyFollower& record = m_KeyFollowers[i];
        std::shared_ptr<CTrack> track = record.m_Track.lock();
        if (!track) {
            m_KeyFollowers.erase(m_KeyFollowers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        std::shared_ptr<CHierarchyObject> target = record.m_Target.lock();
        std::shared_ptr<CHierarchyObject2D> animated = AnimatedObjectOf(track);
        if (target && animated)
            track->SetKeyVec2(record.m_Key, animated->GlobalToParent(GlobalPositionOf(target), false));
    }
    for (size_t i = m_EffectFollowers.size(); i-- > 0;) {
        const SEffectFollower& record = m_EffectFollowers[i];
        if (record.m_Clone.expired()) {
            m_EffectFollowers.erase(m_EffectFollowers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        std::shared_ptr<CHierarchyObject> target = record.m_Target.lock();
        std::shared_ptr<CHierarchyObject2D> animated = record.m_Animated.lock();
        if (target && animated) {
            animated->SetGlobalPosition(GlobalPositionOf(target));
            KeepInView(*animated);
        }
    }
}

void CHintPresenter::ClearEffects()
{
    std::shared_ptr<CHierarchyObject> parent = GetTempObjectsParent();
    if (!parent)
        return;
    m_Scheduled.clear();
    auto collect = [&](const std::shared_ptr<CClassTypeInfo>& type) {
        std::vector<std::shared_ptr<CHierarchyObject>> found;
        if (std::shared_ptr<IHierarchyObjectCollection> objects = parent->CollectObjects(type))
            for (int i = 0; i < objects->GetCount(); ++i)
                found.push_back(objects->GetAt(i));
        return found;
    };
    for (const std::shared_ptr<CHierarchyObject>& object : collect(CScenario::GetStaticTypeInfo())) {
        auto scenario = std::dynamic_pointer_cast<CScenario>(object);
        if (!scenario)
            continue;
        if (scenario->IsPlaying()) {
            scenario->Stop();
        } else {
            scenario->Play();
            scenario->Rewind();
        }
    }
    for (const std::shared_ptr<CParticleEffect2D>& effect : CollectParticleEffects(parent))
        effect->StopEmitters();
    for (const std::shared_ptr<CHierarchyObject>& object : collect(CWidget::GetStaticTypeInfo())) {
        if (auto widget = std::dynamic_pointer_cast<CWidget>(object)) {
            widget->SetForceColor(true);
            widget->FadeOut(kWidgetFadeTime);
        }
    }
}

void CHintPresenter::PlayGlimmer(const std::shared_ptr<CHierarchyObject>& object)
{
    if (object)
        PlayEffectInPlace(m_GlimmerEffect, object, object->GetParent());
}

void CHintPresenter::PlayAlongPath(const std::vector<std::shared_ptr<CHierarchyObject>>& objects)
{
    float time = 0.0f;
    std::shared_ptr<CHierarchyObject> previous;
    for (const std::shared_ptr<CHierarchyObject>& object : objects) {
        if (!object)
            continue;
        time += PlayEffect(m_ActiveElementEffect, object, previous, time);
        previous = object;
    }
}

void CHintPresenter::ShowComment(const std::string& text)
{
    if (!text.empty())
        CComment::ShowMinorComment(text, m_CommentTime);
}

void CHintPresenter::Present(const HintSteps& steps, const std::shared_ptr<CHierarchyObject>& marker)
{
    if (steps.empty() || !steps.back())
        return;
    const SHintData& step = *steps.back();
    std::shared_ptr<CHierarchyObject> first;
    switch (step.m_Kind) {
    case SHintData::KIND_USE_ITEM: {
        if (!step.m_Item)
            break;
        first = step.m_Item;
        std::shared_ptr<CHierarchyObject> slot = step.m_Item->GetOwnerObject();
        float delay = 0.0f;
        std::shared_ptr<CHierarchyObject> source;
        if (step.m_Item->IsInInventory()) {
            if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
                inventory->ShowItemHint(step.m_Item);
            delay = PlayEffect(m_ItemInInvEffect, slot, marker, 0.0f);
        } else {
            delay = PlayEffectNoSource(m_ItemEffect, slot, 0.0f);
        }
        source = slot;
        MoveHighlightTo(step.m_Object);
        if (step.m_Object) {
            PlayEffect(m_ActiveElementEffect, step.m_Object, source, delay);
            ShowComment(step.m_Object->GetActionHintText());
        }
        break;
    }
    case SHintData::KIND_USE_ITEM_V2: {
        if (!step.m_ItemV2)
            break;
        std::shared_ptr<CHierarchyObject> widget = step.m_ItemV2->GetWidget(false);
        first = widget;
        const float delay = PlayEffect(m_ItemEffect, widget, marker, 0.0f);
        MoveHighlightTo(step.m_Object);
        if (step.m_Object) {
            PlayEffect(m_ActiveElementEffect, step.m_Object, widget, delay);
            ShowComment(step.m_Object->GetActionHintText());
        }
        break;
    }
    case SHintData::KIND_PICK_UP_ITEM_V2:
        if (std::shared_ptr<CHierarchyObject> widget = step.m_ItemV2 ? step.m_ItemV2->GetWidget(false) : nullptr) {
            first = widget;
            MoveHighlightTo(widget);
            PlayEffect(m_ItemEffect, widget, marker, 0.0f);
        }
        break;
    case SHintData::KIND_USE_OBJECT:
        if (!step.m_Object)
            break;
        first = step.m_Object;
        if (step.m_Object->HasOwnHint())
            step.m_Object->ShowOwnHint();
        else
            PlayEffect(m_ActiveElementEffect, step.m_Object, marker, 0.0f);
        MoveHighlightTo(step.m_Object);
        ShowComment(step.m_Object->GetActionHintText());
        break;
    case SHintData::KIND_PICK_UP:
        if (!step.m_PickUpObject)
            break;
        first = step.m_PickUpObject;
        MoveHighlightTo(first);
        PlayEffect(m_ItemEffect, first, marker, 0.0f);
        ShowComment(step.m_PickUpObject->GetPickUpHintText());
        break;
    case SHintData::KIND_HO_ITEM:
        first = step.m_HOInstance;
        MoveHighlightTo(step.m_HOItem);
        if (step.m_HOInstance && step.m_HOInstance->HandsHintsToMinigame()) {
            if (std::shared_ptr<IMinigameControl> minigame = step.m_HOInstance->FindLinkedMinigame())
                minigame->ShowOwnHint();
            else if (auto own = std::dynamic_pointer_cast<CHoMinigameBase>(step.m_HOInstance->GetHoMinigame()))
                own->ShowHint();
        } else {
            PlayEffect(m_HOEffect, step.m_HOItem, marker, 0.0f);
        }
        break;
    case SHintData::KIND_ZOOM_SWITCHER:
        first = step.m_ZoomSwitcher;
        MoveHighlightTo(first);
        PlayEffect(m_ZoomSwitcherEffect, first, marker, 0.0f);
        break;
    case SHintData::KIND_MINIGAME_SWITCHER:
        first = step.m_HierarchySwitcher;
        MoveHighlightTo(first);
        PlayEffect(m_MinigameSwitcherEffect, first, marker, 0.0f);
        break;
    case SHintData::KIND_HIERARCHY_SWITCHER:
        first = step.m_HierarchySwitcher;
        PresentHierarchySwitcher(steps.back(), marker);
        ShowSwitcherComment(steps);
        break;
    case SHintData::KIND_MINIGAME:
        first = step.m_Minigame;
        if (step.m_Minigame)
            step.m_Minigame->ShowOwnHint();
        break;
    case SHintData::KIND_LEAVE_ZOOM:
        // The scene's corner is the screen's: the mark goes to the way out.
        if (std::shared_ptr<CHierarchyObject2D> way = LeaveZoomTarget())
            PlayEffect(m_ZoomSwitcherEffect, way, marker, 0.0f);
        break;
    case SHintData::KIND_GAME_MAP:
        if (auto map = std::dynamic_pointer_cast<CGameMap>(step.m_GameMap)) {
            CPathHintContext context(*this);
            map->ShowMapHint(&context);
        }
        break;
    default:
        break;
    }
    if (first)
        if (auto scene = std::dynamic_pointer_cast<CBaseScene2D>(first->GetParentScene()))
            scene->ResetZoom(kZoomResetTime);
}

void CHintPresenter::PresentHierarchySwitcher(const std::shared_ptr<SHintData>& step,
                                              const std::shared_ptr<CHierarchyObject>& marker)
{
    std::shared_ptr<CHierarchySwitcher> switcher = step->m_HierarchySwitcher;
    if (!switcher)
        return;
    if (std::dynamic_pointer_cast<CHOSwitcher>(switcher)) {
        PlayEffectNoSource(m_HOSwitcherEffect, switcher, 0.0f);
        return;
    }
    float delay = 0.0f;
    if (m_Floating)
        delay = PlayEffect(m_FlyToLocationEffect, switcher, marker, 0.0f);
    auto clone = std::dynamic_pointer_cast<CScenario>(PlayEffectInPlace(m_LocationSwitcherEffect, switcher, nullptr));
    if (!clone)
        return;
    const std::string image = switcher->GetHintImageName();
    std::shared_ptr<CTrack> track = clone->GetTrack(0);
    if (!image.empty() && AnimatedObjectOf(track)) {
        if (auto panel = std::dynamic_pointer_cast<CPanel>(track->GetTargetObject()))
            panel->SetTextureName(image);
    }
    if (!image.empty() && AnimatesPosition(track)) {
        // The first and the last key stay on the switcher.
        const int keys = static_cast<int>(track->GetKeyCount());
        vec2 value;
        for (int i = 0; i < keys; i += std::max(1, keys - 1))
            if (track->GetKeyVec2(i, value))
                m_KeyFollowers.push_back({track, i, switcher});
    }
    if (m_Floating) {
        clone->Stop();
        ScheduleScenario(clone, delay);
    }
}

void CHintPresenter::ShowSwitcherComment(const HintSteps& steps)
{
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const SHintData& step = **it;
        switch (step.m_Kind) {
        case SHintData::KIND_PICK_UP:
            if (step.m_PickUpObject)
                ShowComment(step.m_PickUpObject->GetSwitcherHintText());
            return;
        case SHintData::KIND_USE_OBJECT:
        case SHintData::KIND_USE_ITEM:
            if (step.m_Object)
                ShowComment(step.m_Object->GetSwitcherHintText());
            return;
        case SHintData::KIND_MINIGAME:
            if (step.m_Minigame)
                ShowComment(step.m_Minigame->GetSwitcherHintText());
            return;
        case SHintData::KIND_HO_ITEM:
            if (step.m_HOInstance)
                ShowComment(step.m_HOInstance->GetSwitcherHintText());
            return;
        default:
            break;
        }
    }
}

} // namespace Kelvo
